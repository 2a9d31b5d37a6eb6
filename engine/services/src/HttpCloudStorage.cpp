/*
 * Uploads a local file with an HTTP PUT to a path below the configured bucket. PutFile checks the
 * bucket, the remote path and the file in that order; a failure there is reported through a
 * deferred call that Update runs, while the outcome of a real upload comes from the HTTP client's
 * callback.
 */
#include <engine/services/HttpCloudStorage.h>
#include <engine/net/HttpClient.h>

#include "ServiceRecords.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view FilePrefix = "file://";

// Remote paths are built from device data (ids, dates): each segment must be a plain name so
// the upload can not land outside the folder it names.
bool EncodeRemotePath(std::string_view path, std::string& encoded) {
  encoded.clear();
  size_t start = 0;
  // The <= lets the loop see an empty last segment: for "a/" start reaches 2, the size, and the
  // path is refused. An empty path and "a//b" fail the same way.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // Unsigned matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (unsigned char c : segment)
      if (c < 0x20 || c == 0x7f || c == '\\') return false;
    if (!encoded.empty()) encoded += '/';
    // Encoding each segment by itself keeps the slashes between them as separators.
    encoded += services_detail::PercentEncode(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return !encoded.empty();
}

}  // namespace

HttpCloudStorage::HttpCloudStorage(const Settings& settings, HttpClient& http)
    : _http(http),
      _bucket(settings.GetString("storage.bucket")),
      _token(settings.GetString("storage.token")),
      _deferred(std::make_unique<services_detail::Deferred>()) {
  while (!_bucket.empty() && _bucket.back() == '/') _bucket.pop_back();
}

HttpCloudStorage::~HttpCloudStorage() = default;

void HttpCloudStorage::PutFile(std::string_view localFile, std::string_view remotePath, Completion done) {
  // Moves done away, so it may run only once per call; each use returns at once.
  auto fail = [&](std::string error) {
    _deferred->Add([done = std::move(done), error = std::move(error)] {
      if (done) done({UploadStatus::Faulted, error});
    });
  };
  if (_bucket.empty()) return fail("No cloud storage bucket is configured (setting storage.bucket)");
  std::string encoded;
  if (!EncodeRemotePath(remotePath, encoded)) return fail("Invalid remote path: " + std::string(remotePath));
  std::string path(localFile.starts_with(FilePrefix) ? localFile.substr(FilePrefix.size()) : localFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("Cannot read the local file " + path);
  std::stringstream bytes;
  bytes << in.rdbuf();

  HttpRequest r;
  r.method = HttpMethod::Put;
  // The constructor removed trailing slashes from the bucket, so exactly one joins the parts.
  r.url = _bucket + "/" + encoded;
  r.body = bytes.str();
  r.headers = services_detail::BearerHeader(_token);
  r.headers.push_back({"Content-Type", "application/octet-stream"});
  r.timeoutSeconds = 120;
  // The transport's own error text names the bucket's host and port, and these
  // messages end up in log files: report what went wrong, never where.
  _http.Send(std::move(r), [done = std::move(done)](const HttpOperation& op) {
    // The callback captures done and not this, so it does not depend on the storage object still
    // existing.
    if (!done) return;
    if (op.succeeded())
      done({UploadStatus::Done, {}});
    else if (op.isAborted())
      done({UploadStatus::Cancelled, "Upload cancelled"});
    else if (op.isNetworkError())
      done({UploadStatus::Faulted, "Upload failed: the storage bucket could not be reached"});
    else
      done({UploadStatus::Faulted, "Upload failed: HTTP " + std::to_string(op.responseCode())});
  });
}

void HttpCloudStorage::Update(double) { _deferred->Run(); }

}  // namespace engine
