#pragma once
// Raw input into the current world: the desktop backend, the autoplay bot and tests all feed
// it here, and the next frame's input phase turns it into what Input answers. Events are
// applied in the order given; one that would undo its own press within the same frame (a
// release of a touch, button or key that went down in that frame) waits for the next frame,
// so a press is always seen.
#include <engine/input/KeyCode.h>
#include <engine/math/Vector.h>

#include <cstdint>

namespace engine {

class InputInjector {
 public:
  /// `source` tells apart the fingers of one device (the desktop's finger ids, the bot's
  /// finger numbers); the game sees its own small fingerId. Pixels from the bottom-left corner.
  static void PressTouch(int64_t source, Vector2 position);
  static void MoveTouch(int64_t source, Vector2 position);
  static void ReleaseTouch(int64_t source, Vector2 position);
  static void CancelTouch(int64_t source);
  /// A press now and a release one frame after it shows.
  static void Tap(int64_t source, Vector2 position);

  static void MoveMouse(Vector2 position);
  /// At the last position given to MoveMouse. Buttons 0 left, 1 right, 2 middle.
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void ScrollMouse(Vector2 steps);

  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

  /// Sets Application focus and tells every component; losing focus lets go of every finger,
  /// button and key (their releases are never delivered by a window that lost focus).
  static void SetFocus(bool focused);
  /// The app went to the background or came back: components hear it as a pause.
  static void SetPaused(bool paused);
};

}  // namespace engine
