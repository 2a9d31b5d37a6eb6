/*
 * Opens and owns the SDL window and the OpenGL ES context, or neither for the null backend. Create
 * runs Open and drops the device when it fails; Open stores each resource as soon as it exists, so
 * the destructor releases just what was reached, in reverse order. The size passes through
 * SyncSize once a window exists, so width and height follow the real drawable and not the request.
 * Calls that need a window or context do nothing without one.
 */
#include <engine/platform/Log.h>
#include <engine/render/DisplayConnection.h>
#include <engine/render/RenderDevice.h>

#include <SDL2/SDL.h>

#include "Gl.h"
#include "ScreenVideo.h"

namespace engine {
namespace {

// The text is logged in any case; error may be null when the caller does not want it.
void Fail(std::string* error, const std::string& text) {
  Log::Error(text);
  if (error) *error = text;
}

}  // namespace

std::string RenderDevice::DisplayProblem() { return DisplayConnection::Open().problem(); }

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceDef& def, std::string* error) {
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  if (!device->Open(def, error)) return nullptr;
  return device;
}

bool RenderDevice::Open(const RenderDeviceDef& def, std::string* error) {
  // Checked before anything is acquired, and for the null backend too.
  if (def.width <= 0 || def.height <= 0) {
    Fail(error, "RenderDevice: size must be positive, got " + std::to_string(def.width) + "x" +
                    std::to_string(def.height));
    return false;
  }
  _backend = def.backend;
  _width = def.width;
  _height = def.height;
  // Returning here leaves the window and context unset, which is how the other methods recognise
  // this backend.
  if (_backend == RenderBackend::Null) {
    Log::Message("RenderDevice: null renderer (no GL), " + std::to_string(_width) + "x" + std::to_string(_height));
    return true;
  }
  if (gl::Generation() != 0) {
    Fail(error, "RenderDevice: a GL device is already open; only one context is supported");
    return false;
  }

  if (_backend == RenderBackend::Offscreen) {
    // SDL runs one video driver per process, so an offscreen device can join only a driver that
    // has no screen. WasInit is asked first because there is no current driver name before that.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !screen_video::IsScreenless(SDL_GetCurrentVideoDriver())) {
      Fail(error, std::string("RenderDevice: SDL video already runs on '") + SDL_GetCurrentVideoDriver() +
                      "', cannot open an offscreen context");
      return false;
    }
    // SDL picks its driver during initialisation, so the hint must come before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Fail(error, std::string("RenderDevice: SDL offscreen video failed: ") + SDL_GetError());
      return false;
    }
  } else {
    std::string problem = screen_video::Acquire();
    if (!problem.empty()) {
      Fail(error, problem);
      return false;
    }
  }
  // Set only once video is up by either route; it makes the destructor give back one subsystem
  // reference.
  _videoInitialised = true;
  _videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";

  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (_backend == RenderBackend::Offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (def.resizable && _backend == RenderBackend::Window) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                        def.height, flags);
  if (!window) {
    Fail(error, std::string("RenderDevice: cannot create a window on '") + _videoDriver + "': " + SDL_GetError());
    return false;
  }
  // Stored before the context is tried, so a failure below still gets the window destroyed.
  _window = window;
  _title = def.title;
  // Resize needs the same flags to build a replacement offscreen window.
  _windowFlags = flags;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Fail(error, std::string("RenderDevice: no OpenGL ES 3.0 context on '") + _videoDriver + "': " + SDL_GetError());
    return false;
  }
  _context = context;
  gl::ContextCreated();
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  _gpuName = renderer ? renderer : "?";
  SetVsync(def.vsync);
  // The window system may have given another size than the one asked for.
  SyncSize();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Log::Message("RenderDevice: video driver '" + _videoDriver + "', " + (version ? version : "?") + " on " + _gpuName +
               ", " + std::to_string(_width) + "x" + std::to_string(_height));
  return true;
}

RenderDevice::~RenderDevice() {
  if (_context) {
    // The context goes before its window, and the window before the video subsystem it came from.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    gl::ContextDestroyed();
  }
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  if (_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::SetVsync(bool on) {
  if (!_context) return;
  // Offscreen contexts have nothing to sync to; failing here is expected there.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && _backend == RenderBackend::Window)
    Log::Warning(std::string("RenderDevice: cannot set vsync: ") + SDL_GetError());
}

void RenderDevice::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // With no drawable to ask, the requested size is simply taken over.
  if (!_window) {
    _width = width;
    _height = height;
    return;
  }
  if (_backend == RenderBackend::Offscreen) {
    // The offscreen driver's surface keeps the size it was made with; a new window of the
    // new size takes over the same context, so every GL object survives.
    SDL_Window* resized = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, _windowFlags);
    // If creation fails, the context is not touched. If the switch fails, MakeCurrent below puts
    // the context back on the old window, and the old size stays in force.
    if (!resized || SDL_GL_MakeCurrent(resized, static_cast<SDL_GLContext>(_context)) != 0) {
      Log::Error(std::string("RenderDevice: cannot resize the offscreen surface: ") + SDL_GetError());
      if (resized) SDL_DestroyWindow(resized);
      MakeCurrent();
      return;
    }
    // The old window may go only now that the context is current on the new one.
    SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    _window = resized;
  } else {
    SDL_SetWindowSize(static_cast<SDL_Window*>(_window), width, height);
  }
  SyncSize();
}

void RenderDevice::SyncSize() {
  if (!_window) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
  // A drawable reported as empty keeps the last size, so width and height stay positive for the
  // code that builds projections from them.
  if (w > 0 && h > 0) {
    _width = w;
    _height = h;
  }
}

void RenderDevice::Present() {
  if (_window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void RenderDevice::Finish() {
  // Blocks until the GL commands issued so far have completed.
  if (_context) glFinish();
}

void RenderDevice::MakeCurrent() {
  if (_window && _context)
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
}

}  // namespace engine
