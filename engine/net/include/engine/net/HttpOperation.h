#pragma once
// One request in flight or finished: the shared state between the client and whoever waits.
#include <engine/net/HttpRequest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpOperation {
 public:
  using Completion = std::function<void(const HttpOperation&)>;

  HttpOperation(const HttpOperation&) = delete;
  HttpOperation& operator=(const HttpOperation&) = delete;
  ~HttpOperation();

  const HttpRequest& request() const { return _request; }
  /// True once the answer is complete, failed or aborted; the rest is final from then on.
  bool isDone() const { return _done; }
  /// HTTP status of the last answer; 0 when none arrived.
  long responseCode() const { return _responseCode; }
  /// No answer at all: refused, unreachable, timed out, aborted, offline.
  bool isNetworkError() const { return _networkError; }
  /// An answer arrived with status 400 or above.
  bool isHttpError() const { return !_networkError && _responseCode >= 400; }
  /// Ended by Abort (or by the client going away) rather than by the network.
  bool isAborted() const { return _aborted; }
  /// Done with a 2xx answer (and, for downloads, the file is in place).
  bool succeeded() const { return _done && !_networkError && _responseCode >= 200 && _responseCode < 300; }
  /// Human-readable reason when not succeeded; empty otherwise.
  const std::string& error() const { return _error; }
  /// The answer's body (empty for downloads, which go to the file).
  const std::string& body() const { return _body; }
  const std::vector<HttpHeader>& responseHeaders() const { return _responseHeaders; }
  /// Case-insensitive lookup of an answer header.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  uint64_t downloadedBytes() const { return _downloadedBytes; }
  /// Announced size of the answer; -1 when the server did not say.
  int64_t expectedBytes() const { return _expectedBytes; }
  /// 0..1; 0 while the size is unknown, 1 when done.
  float downloadProgress() const;

  /// Stops the transfer; the operation ends as a network error and its completion runs in the
  /// next Poll (never inside this call). Does nothing once done.
  void Abort();

 private:
  friend class HttpClient;
  friend struct HttpCurlCallbacks;
  struct Transfer;
  explicit HttpOperation(HttpRequest request);

  HttpRequest _request;
  Completion _completion;
  bool _done = false;
  bool _networkError = false;
  bool _aborted = false;
  long _responseCode = 0;
  std::string _error;
  std::string _body;
  std::vector<HttpHeader> _responseHeaders;
  uint64_t _downloadedBytes = 0;
  int64_t _expectedBytes = -1;
  std::unique_ptr<Transfer> _transfer;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

}  // namespace engine
