/*
 * Starts Xvfb, learns its display number through a pipe, and puts a second display in front of it
 * that relays bytes both ways. The constructor does the set-up in order and starts a thread last;
 * that thread alone runs the relay loop, accepting clients, dropping the chosen ones and
 * connecting the others to Xvfb. The destructor wakes the thread through another pipe and joins it
 * before it closes the descriptors the loop polls.
 */
#include "RefusingDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace apptest {
namespace {

// Clients look for an abstract socket first; one there needs no file and goes with its fd.
int ListenAbstract(int display) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
  // The name starts at the second byte; the zero left in the first is what makes the address
  // abstract.
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  // An abstract name is not null-terminated, so the length must end at its last byte, or trailing
  // zeros would become part of the name.
  const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int ConnectPath(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Moves one chunk, whatever a single read returns, and repeats the write until all of it is out.
// False means end of stream or an error, and the caller then closes both ends.
bool Pump(int from, int to) {
  char buf[65536];
  const ssize_t n = read(from, buf, sizeof buf);
  if (n <= 0) return false;
  for (ssize_t done = 0; done < n;) {
    const ssize_t w = write(to, buf + done, static_cast<size_t>(n - done));
    if (w <= 0) return false;
    done += w;
  }
  return true;
}

}  // namespace

RefusingDisplay::RefusingDisplay(int width, int height, std::set<int> refused) : _refused(std::move(refused)) {
  if (system("command -v Xvfb >/dev/null 2>&1") != 0) {
    _problem = "Xvfb is not installed";
    return;
  }
  int ready[2];
  if (pipe(ready) != 0) return;
  // The pipe is made without close-on-exec, so Xvfb inherits the write end named in -displayfd and
  // reports its number there, ended by a newline.
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(ready[1]), screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy closed, a child that exits early gives end of file here and leaves the
  // number empty, instead of a wait for the full timeout.
  close(ready[1]);
  _xvfbPid = pid;
  std::string number;
  pollfd p{ready[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    _problem = "Xvfb did not start";
    return;
  }
  _server = std::stoi(number);
  // Tries 400 to 999 and stops at the first number that binds. A lock file marks a display already
  // in use, and a failed bind moves on to the next.
  for (int d = 400; d < 1000 && _listen < 0; ++d) {
    if (std::filesystem::exists("/tmp/.X" + std::to_string(d) + "-lock")) continue;
    _listen = ListenAbstract(d);
    _front = d;
  }
  if (_listen < 0) {
    _problem = "no free display number for the refusing socket";
    return;
  }
  if (pipe2(_wake, O_CLOEXEC) != 0) return;
  // Started last, because the loop reads the descriptors and the server number without a lock.
  _thread = std::thread([this] { Serve(); });
}

RefusingDisplay::~RefusingDisplay() {
  if (_thread.joinable()) {
    (void)!write(_wake[1], "x", 1);
    _thread.join();
  }
  for (int fd : {_listen, _wake[0], _wake[1]})
    if (fd >= 0) close(fd);
  if (_xvfbPid > 0) {
    kill(_xvfbPid, SIGTERM);
    waitpid(_xvfbPid, nullptr, 0);
  }
}

// Relays until the wake pipe has something to read. The poll list is rebuilt each round: wake
// pipe, listener, then two entries per link, so link 1 has its client at 4 and its server at 5.
void RefusingDisplay::Serve() {
  const std::string server = "/tmp/.X11-unix/X" + std::to_string(_server);
  std::vector<std::pair<int, int>> links;  // client, server
  for (;;) {
    std::vector<pollfd> fds{{_wake[0], POLLIN, 0}, {_listen, POLLIN, 0}};
    for (auto [a, b] : links) {
      fds.push_back({a, POLLIN, 0});
      fds.push_back({b, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    if (fds[0].revents) break;
    std::vector<std::pair<int, int>> kept;
    for (size_t i = 0; i < links.size(); ++i) {
      const auto [client, upstream] = links[i];
      // A hang-up also sets revents; the read in Pump then returns zero and the link is dropped.
      const bool alive = (!fds[2 + 2 * i].revents || Pump(client, upstream)) &&
                         (!fds[3 + 2 * i].revents || Pump(upstream, client));
      if (alive) {
        kept.push_back(links[i]);
      } else {
        close(client);
        close(upstream);
      }
    }
    links = std::move(kept);
    // New links are added only after the loop above, which needs links and fds to match by index.
    if (fds[1].revents & POLLIN) {
      const int client = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        // Numbering starts at 0 and counts refused clients too: with {0, 2} refused, the second
        // client to arrive is the first one served.
        const int n = _accepted++;
        const int upstream = _refused.count(n) ? -1 : ConnectPath(server);
        if (upstream < 0) close(client);
        else links.push_back({client, upstream});
      }
    }
  }
  for (auto [a, b] : links) {
    close(a);
    close(b);
  }
}

}  // namespace apptest
