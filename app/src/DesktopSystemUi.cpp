#include "DesktopSystemUi.h"

#include <engine/platform/Log.h>
#include <engine/platform/SystemUi.h>

#include <SDL2/SDL.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace app {
namespace {

// Openers started and not yet reaped: each ends soon after handing its link on.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapEnded() {
  std::erase_if(Children(), [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool OpenWithDesktop(const std::string& url) {
  // argv, not a command line: the link reaches xdg-open as one argument whatever it holds
  // (SystemUi has already refused anything but http, https and market links).
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Warning("glorm: cannot start xdg-open for a link: " + std::string(std::strerror(error)));
    return false;
  }
  ReapEnded();
  Children().push_back(pid);
  return true;
}

}  // namespace

void InstallDesktopSystemUi(void* sdlWindow) {
  engine::SystemUi::SetUrlOpener(OpenWithDesktop);
  engine::SystemUi::SetAlertPresenter([sdlWindow](const engine::AlertDialog& alert) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, alert.title.c_str(), alert.message.c_str(),
                             static_cast<SDL_Window*>(sdlWindow));
  });
}

void RemoveDesktopSystemUi() {
  ReapEnded();
  engine::SystemUi::SetUrlOpener({});
  engine::SystemUi::SetAlertPresenter({});
}

}  // namespace app
