/*
 * Drains SDL's event queue into InputInjector calls, turning positions into bottom-left drawable
 * pixels and SDL's key and button codes into the engine's own. Nothing here touches what the game
 * reads: the injected events wait in the world's queue until its next input phase, so Pump has to
 * run before the frame. Quit and resize are not injected; they come back as flags for the caller
 * to act on.
 */
#include <engine/input/DesktopInput.h>
#include <engine/input/InputInjector.h>

#include <SDL2/SDL.h>

namespace engine {
namespace {

// The range tests need both sides to run in the same unbroken order: SDLK_c is SDLK_a + 2, so it
// becomes KeyCode::A + 2, which is C. Reordering letters, digits or F keys in KeyCode would
// silently remap them. A key without a match gives None, which Pump drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    // Both Enter keys give one code, so the game cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKQUOTE: return KeyCode::Backquote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    default: return KeyCode::None;
  }
}

// SDL counts the middle button before the right one and the engine does the reverse, so this
// cannot be a plain subtraction. Extra buttons give -1.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Window coordinates (top-left origin, points) to drawable pixels from the bottom-left.
struct Scale {
  // sx and sy are drawable pixels per window point; width and height are the drawable's size in
  // pixels.
  float sx = 1, sy = 1, height = 0, width = 0;
  // With a 800x600 window and a 1600x1200 drawable, sy is 2, so y = 100 becomes 1200 - 200 = 1000.
  Vector2 Point(int x, int y) const { return {x * sx, height - y * sy}; }
  // SDL reports fingers as fractions of the window, so the drawable size is applied directly: y =
  // 0.25 of 1200 becomes 1200 - 300 = 900.
  Vector2 Normalised(float x, float y) const { return {x * width, height - y * height}; }
};

Scale ScaleOf(SDL_Window* w) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // Without a usable drawable size the window size stands in, which makes both factors 1.
  if (dw <= 0 || dh <= 0) {
    dw = ww;
    dh = wh;
  }
  Scale s;
  // A window of zero width or height must not cause a division by zero.
  s.sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  s.sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  s.width = static_cast<float>(dw);
  s.height = static_cast<float>(dh);
  return s;
}

}  // namespace

DesktopEvents DesktopInput::Pump(void* nativeWindow) {
  DesktopEvents out;
  auto* window = static_cast<SDL_Window*>(nativeWindow);
  // Both flags stay false when there is no window or SDL's video part is not running.
  if (!window || !SDL_WasInit(SDL_INIT_VIDEO)) return out;
  Scale scale = ScaleOf(window);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: InputInjector::SetFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: InputInjector::SetFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: InputInjector::SetPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED: InputInjector::SetPaused(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            // Events further down the queue are converted with the new size, so the scale is
            // renewed here and not only at the next Pump.
            scale = ScaleOf(window);
            break;
          default: break;
        }
        break;
      // Mouse events that SDL makes up from fingers would play every touch twice.
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) InputInjector::MoveMouse(scale.Point(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = MapButton(e.button.button);
        if (b < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
        // The injector's button calls take no position and use the last MoveMouse, so the move
        // must come first or the click would land where the pointer was before.
        InputInjector::MoveMouse(scale.Point(e.button.x, e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) InputInjector::PressMouseButton(b);
        else InputInjector::ReleaseMouseButton(b);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          InputInjector::ScrollMouse({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
        InputInjector::PressTouch(e.tfinger.fingerId, scale.Normalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        InputInjector::MoveTouch(e.tfinger.fingerId, scale.Normalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        InputInjector::ReleaseTouch(e.tfinger.fingerId, scale.Normalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is not a new press; passed on, it could press a key again that a focus loss
        // had just let go of.
        if (e.key.repeat) break;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k == KeyCode::None) break;
        if (e.type == SDL_KEYDOWN) InputInjector::PressKey(k);
        else InputInjector::ReleaseKey(k);
        break;
      }
      default: break;
    }
  }
  return out;
}

}  // namespace engine
