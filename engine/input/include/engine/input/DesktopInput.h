#pragma once
// The desktop backend: turns the window's events into injected input, focus and pause, and
// reports what the frame loop must handle itself (quit, resize).
namespace engine {

struct DesktopEvents {
  bool quit = false;     ///< The window was closed or the system asked to quit.
  bool resized = false;  ///< The drawable changed size: re-read it.
};

class DesktopInput {
 public:
  /// Drains the event queue once per frame, before World::Frame. `nativeWindow` is the
  /// window the events belong to (RenderDevice::nativeWindow); null does nothing.
  static DesktopEvents Pump(void* nativeWindow);
};

}  // namespace engine
