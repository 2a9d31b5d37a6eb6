#pragma once
// Forward declarations, so headers that only pass requests around stay light.
namespace engine {
enum class HttpMethod;
struct HttpHeader;
struct HttpRequest;
class HttpOperation;
class HttpClient;
class NetworkReachability;
}  // namespace engine
