#pragma once
// A real X server (Xvfb) reached through a socket that refuses chosen connections, the way
// a busy server drops a client at once: accepted, then closed before it answers.
#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace apptest {

class RefusingDisplay {
 public:
  /// Starts Xvfb with one screen of `width` x `height` and the refusing socket in front of
  /// it; check ok() (false when Xvfb is missing or does not start).
  RefusingDisplay(int width, int height, std::set<int> refused);
  ~RefusingDisplay();
  RefusingDisplay(const RefusingDisplay&) = delete;
  RefusingDisplay& operator=(const RefusingDisplay&) = delete;

  bool ok() const { return _listen >= 0; }
  /// Why not ok().
  const std::string& problem() const { return _problem; }
  /// The DISPLAY value that goes through the refusing socket (":N").
  std::string display() const { return ":" + std::to_string(_front); }
  /// Connections accepted so far, refused ones included.
  int connections() const { return _accepted.load(); }

 private:
  void Serve();

  std::set<int> _refused;  ///< 0-based numbers of the connections to drop
  int _server = -1;        ///< Xvfb's display number
  int _front = -1;         ///< the refusing socket's display number
  int _listen = -1;
  int _wake[2] = {-1, -1};
  int _xvfbPid = -1;
  std::atomic<int> _accepted{0};
  std::string _problem;
  std::thread _thread;
};

}  // namespace apptest
