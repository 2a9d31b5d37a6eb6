#pragma once
// The window and its OpenGL ES 3.0 context, an offscreen context, or no GPU at all.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class RenderBackend {
  Window,     ///< A visible SDL window on the desktop's display.
  Offscreen,  ///< SDL's offscreen driver: a real GLES context, no display needed (CI, screenshots).
  Null,       ///< No GL at all: frames are sorted and counted, nothing is drawn (headless runs).
};

struct RenderDeviceDef {
  RenderBackend backend = RenderBackend::Window;
  int width = 720;   ///< Pixels; the phone's portrait 720x1280 by default.
  int height = 1280;
  std::string title = "Glorm";
  bool vsync = true;
  bool resizable = true;
};

class RenderDevice {
 public:
  /// Opens the device; on failure returns null and, if `error` is given, a sentence saying why.
  /// One GL device at a time (GL objects are tracked per context); null devices are unlimited.
  static std::unique_ptr<RenderDevice> Create(const RenderDeviceDef& def, std::string* error = nullptr);
  /// Empty when a window can be opened; otherwise a message for the user (mentions --headless).
  /// To measure the screen and then open the window, hold a DisplayConnection instead.
  static std::string DisplayProblem();

  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  RenderBackend backend() const { return _backend; }
  /// True when a GL context exists and draws really happen.
  bool hasGpu() const { return _backend != RenderBackend::Null; }
  /// Drawable size in pixels.
  int width() const { return _width; }
  int height() const { return _height; }
  /// SDL's video driver ("x11", "wayland", "offscreen"; "none" for the null device).
  const std::string& videoDriver() const { return _videoDriver; }
  /// The GL_RENDERER string ("llvmpipe ..." on Mesa's software path; "none" without GL).
  const std::string& gpuName() const { return _gpuName; }

  void SetVsync(bool on);
  /// Asks the window for a new size (the null device simply takes it).
  void Resize(int width, int height);
  /// Re-reads the drawable size; call after the window reports a size change.
  void SyncSize();
  /// Shows the finished frame. Read pixels back before this, never after.
  void Present();
  /// Blocks until the GPU has finished every queued command (timing, benchmarks).
  void Finish();
  void MakeCurrent();

  /// SDL_Window* and SDL_GLContext for the input layer and the debug overlay; null without GL.
  void* nativeWindow() const { return _window; }
  void* nativeContext() const { return _context; }

 private:
  RenderDevice() = default;
  bool Open(const RenderDeviceDef& def, std::string* error);

  RenderBackend _backend = RenderBackend::Null;
  int _width = 0;
  int _height = 0;
  std::string _videoDriver = "none";
  std::string _gpuName = "none";
  std::string _title;
  uint32_t _windowFlags = 0;
  void* _window = nullptr;
  void* _context = nullptr;
  bool _videoInitialised = false;
};

}  // namespace engine
