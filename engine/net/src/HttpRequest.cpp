/*
 * Builds requests for the common cases by moving the arguments into a fresh HttpRequest; HttpGet
 * and HttpDownload leave the method at its default.
 */
#include <engine/net/HttpRequest.h>

namespace engine {

HttpRequest HttpGet(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpPost(std::string url, std::string body, std::vector<HttpHeader> headers) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

HttpRequest HttpDownload(std::string url, std::string path) {
  HttpRequest r;
  r.url = std::move(url);
  r.downloadPath = std::move(path);
  return r;
}

const char* HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
  }
  // A value matching no case falls back to GET, so callers get a usable string, not null.
  return "GET";
}

}  // namespace engine
