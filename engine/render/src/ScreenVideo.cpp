#include "ScreenVideo.h"

#include <engine/platform/Log.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace engine::screen_video {
namespace {

constexpr const char* kHeadlessAdvice =
    "Run with --headless to play without a window, or set SDL_VIDEODRIVER=offscreen to render without a screen.";

// A display that is there can still refuse a connection: an X server busy with the client
// that just left drops the next one at once. SDL would then move on to its offscreen driver
// without a word, so every driver is named, and a refused round is tried again after these
// pauses (about 0.6 s in all) before the launch gives up.
constexpr Uint32 kRetryDelaysMs[] = {10, 20, 40, 80, 160, 320};

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

/// The drivers to ask, in SDL's order. Where the environment names a display only the
/// drivers for it are asked, so a refused X connection never ends on another device.
std::vector<std::string> Candidates() {
  if (const char* forced = NonEmptyEnv("SDL_VIDEODRIVER")) return {forced};
  const bool x11 = NonEmptyEnv("DISPLAY"), wayland = NonEmptyEnv("WAYLAND_DISPLAY");
  std::vector<std::string> out;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || IsScreenless(name)) continue;
    const bool isX11 = std::strcmp(name, "x11") == 0, isWayland = std::strcmp(name, "wayland") == 0;
    if ((x11 || wayland) && !(isX11 && x11) && !(isWayland && wayland)) continue;
    out.push_back(name);
  }
  return out;
}

}  // namespace

bool IsScreenless(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                    std::strcmp(driver, "evdev") == 0);
}

std::string Acquire(int* refusals) {
  const bool forced = NonEmptyEnv("SDL_VIDEODRIVER") != nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsScreenless(driver) && !forced) {
      return std::string("No display available: SDL video already runs on the screenless '") +
             (driver ? driver : "?") + "' driver. " + kHeadlessAdvice;
    }
    SDL_InitSubSystem(SDL_INIT_VIDEO);  // one more reference on the connection already open
    return {};
  }
  const std::vector<std::string> candidates = Candidates();
  const bool displayExpected = forced || NonEmptyEnv("DISPLAY") || NonEmptyEnv("WAYLAND_DISPLAY");
  int failed = 0;
  std::string last;
  for (size_t round = 0;; ++round) {
    for (const std::string& name : candidates) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
      const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
      // The hint would outlive this call and steer the next device's start.
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (rc == 0 && SDL_GetNumVideoDisplays() >= 1) {
        if (failed > 0)
          Log::Message("Display: '" + name + "' answered after " + std::to_string(failed) + " refused attempt(s)");
        if (refusals) *refusals = failed;
        return {};
      }
      last = rc == 0 ? "video driver '" + name + "' reports no screens" : name + ": " + SDL_GetError();
      if (rc == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
      ++failed;
    }
    if (!displayExpected || candidates.empty() || round >= std::size(kRetryDelaysMs)) break;
    SDL_Delay(kRetryDelaysMs[round]);
  }
  if (refusals) *refusals = failed;
  if (!displayExpected) {
    return "No display available: neither X11 nor Wayland could be opened (DISPLAY and WAYLAND_DISPLAY unset" +
           (last.empty() ? std::string() : "; " + last) + "). " + kHeadlessAdvice;
  }
  return "No display available: the display refused " + std::to_string(failed) + " attempts to connect (last: " +
         last + "). " + kHeadlessAdvice;
}

void Release() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace engine::screen_video
