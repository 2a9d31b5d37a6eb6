#pragma once
// HTTP for the frame loop: requests start at once and progress only in Poll(), which never
// waits, so a slow or dead server can not stall a frame.
#include <engine/net/HttpOperation.h>

#include <cstddef>
#include <memory>

namespace engine {

class HttpClient {
 public:
  HttpClient();
  /// Aborts whatever is still running; completions of those do not run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The process-wide client that the frame loop polls.
  static HttpClient& Main();

  /// Starts a request; `completion` (optional) runs inside a later Poll, on the polling thread.
  HttpOperationPtr Send(HttpRequest request, HttpOperation::Completion completion = {});
  HttpOperationPtr Get(std::string url, HttpOperation::Completion completion = {});
  HttpOperationPtr Post(std::string url, std::string body, std::vector<HttpHeader> headers = {},
                        HttpOperation::Completion completion = {});
  HttpOperationPtr Download(std::string url, std::string path, HttpOperation::Completion completion = {});

  /// Once per frame: moves every transfer on by what the sockets allow and runs the
  /// completions of those that ended. Safe to Send or Abort from inside a completion.
  void Poll();

  /// Requests not yet done.
  size_t activeCount() const;
  void AbortAll();

 private:
  friend class HttpOperation;
  struct Core;
  std::shared_ptr<Core> _core;
};

}  // namespace engine
