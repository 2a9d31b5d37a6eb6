#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port the system picks, plus helpers to
// drive a client until something happens. Shared by the net and services tests.
#include <engine/net/HttpClient.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace engine::test {

class TestHttpServer {
 public:
  TestHttpServer() = default;
  ~TestHttpServer() { Stop(); }

  httplib::Server& server() { return _server; }

  void Start() {
    // One request per connection, so Stop never waits for an idle keep-alive socket.
    _server.set_keep_alive_max_count(1);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    _release = true;
    if (_thread.joinable()) {
      _server.stop();
      _thread.join();
    }
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

  /// For handlers that must outlast a client's timeout but not the test.
  void HoldUntilReleased(std::chrono::milliseconds atMost) {
    auto end = std::chrono::steady_clock::now() + atMost;
    while (!_release && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  std::atomic<bool> _release{false};
};

/// A local port where nothing listens: bound but never listening, so the system refuses
/// connections and nobody else can take it while this lives.
class RefusingPort {
 public:
  RefusingPort() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
    _port = ntohs(a.sin_port);
  }
  ~RefusingPort() { ::close(_fd); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  int _fd = -1;
  int _port = 0;
};

/// Polls (and runs `eachFrame`) until `done` holds or a generous real-time limit passes.
inline bool PollUntil(HttpClient& client, const std::function<bool()>& done,
                      const std::function<void()>& eachFrame = {}, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Poll();
    if (eachFrame) eachFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::test
