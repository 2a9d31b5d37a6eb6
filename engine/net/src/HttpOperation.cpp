/*
 * Tracks one HTTP request from the caller's side: header lookup, progress and cancellation. Abort
 * marks the operation as done, then hands it to the client core, which queues its completion; the
 * Transfer destructor releases the curl handles and any temporary file.
 */
#include <engine/net/HttpOperation.h>

#include "HttpTransfer.h"

#include <algorithm>
#include <cctype>

namespace engine {

HttpOperation::HttpOperation(HttpRequest request) : _request(std::move(request)) {}

HttpOperation::~HttpOperation() = default;

std::optional<std::string> HttpOperation::GetResponseHeader(std::string_view name) const {
  // Takes unsigned char because tolower is undefined for negative values.
  auto lower = [](unsigned char c) { return std::tolower(c); };
  for (const auto& h : _responseHeaders) {
    if (h.name.size() == name.size() &&
        std::equal(h.name.begin(), h.name.end(), name.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return h.value;
  }
  return std::nullopt;
}

float HttpOperation::downloadProgress() const {
  if (_done) return 1.0f;
  // Covers an unknown size and avoids dividing by zero; 512 of 2048 bytes gives 0.25.
  if (_expectedBytes <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(_downloadedBytes) / static_cast<double>(_expectedBytes)));
}

void HttpOperation::Abort() {
  if (_done) return;
  _done = true;
  _networkError = true;
  _aborted = true;
  _error = "Request aborted";
  if (!_transfer) return;
  _transfer->DiscardFile();
  // The transfer holds the core weakly, so this is skipped once the client is gone.
  if (auto core = _transfer->core.lock()) core->Retire(*this);
}

HttpOperation::Transfer::~Transfer() {
  DiscardFile();
  if (headers) curl_slist_free_all(headers);
  if (easy) curl_easy_cleanup(easy);
}

void HttpOperation::Transfer::DiscardFile() {
  if (file) {
    std::fclose(file);
    file = nullptr;
  }
  // Closed before removal, since Windows refuses to delete an open file; clearing the path makes a
  // repeat call harmless.
  if (!tempPath.empty()) {
    std::remove(tempPath.c_str());
    tempPath.clear();
  }
}

}  // namespace engine
