#pragma once
// What to send: a plain definition record, filled by the caller and copied into the operation.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

struct HttpHeader {
  std::string name;
  std::string value;
  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  /// Sent as is for Post and Put; ignored for Get.
  std::string body;
  /// Whole-transfer limit in seconds, connecting included; typical 10-60.
  double timeoutSeconds = 30.0;
  /// When set, the answer goes to this file instead of the body: written to a temporary file
  /// beside it and renamed over it only after a 2xx answer, so a reader never sees half a file.
  std::string downloadPath;
  /// Longest answer body kept in memory, in bytes; a longer one ends the transfer as a network
  /// error, so a hostile server cannot fill the memory. Downloads to a file are not bounded.
  size_t maxBodyBytes = 16u << 20;
};

/// Shorthands for the common shapes.
HttpRequest HttpGet(std::string url);
HttpRequest HttpPost(std::string url, std::string body, std::vector<HttpHeader> headers = {});
HttpRequest HttpDownload(std::string url, std::string path);

const char* HttpMethodName(HttpMethod method);

}  // namespace engine
