#pragma once
// The desktop's display, held from the question "is there a screen, and how large" to the
// window opened on it, so that the window's size is measured on the driver and the
// connection that then shows the window.
#include <engine/platform/Application.h>

#include <string>

namespace engine {

class DisplayConnection {
 public:
  /// Connects to the display for windows (X11, Wayland; or what SDL_VIDEODRIVER names),
  /// trying again when a display that is there refuses a connection. Never settles for a
  /// screenless driver the user did not ask for.
  static DisplayConnection Open();

  DisplayConnection(DisplayConnection&& other) noexcept;
  DisplayConnection& operator=(DisplayConnection&& other) noexcept;
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
  ~DisplayConnection();

  bool ok() const { return _held; }
  /// Why there is no display, for the user (it mentions --headless); empty when ok().
  const std::string& problem() const { return _problem; }
  /// The driver that answered ("x11", "wayland"...); empty when not ok().
  const std::string& videoDriver() const { return _videoDriver; }
  /// The first screen's area left free by panels and docks, in pixels; zero when unknown.
  const Rect& usableArea() const { return _usable; }
  /// How many connections were refused before one held.
  int refusals() const { return _refusals; }

 private:
  DisplayConnection() = default;

  bool _held = false;
  std::string _problem;
  std::string _videoDriver;
  Rect _usable;
  int _refusals = 0;
};

}  // namespace engine
