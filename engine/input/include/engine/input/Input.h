#pragma once
// What the player does, as of this frame: touches, mouse and keys. The state changes only in
// the frame's input phase (first in every frame), so every component of a frame reads the
// same answers. On the desktop the left mouse button also plays touch 0, so the game's
// touch path is the one played with a mouse.
//
// Without a world, or before anything was injected into it, there is no input at all.
#include <engine/input/KeyCode.h>
#include <engine/input/Touch.h>

namespace engine {

class Input {
 public:
  static int touchCount();
  /// Touches in the order they began; an index out of range gives a default Touch (logged).
  static Touch GetTouch(int index);
  /// Off: while one finger is down every further finger is ignored. On by default.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  /// Whether the left mouse button also makes a touch; on by default on the desktop.
  static bool mouseAsTouch();
  static void SetMouseAsTouch(bool on);

  /// Buttons 0 left, 1 right, 2 middle. Held, went down this frame, came up this frame.
  /// A button that goes down comes up at the earliest one frame later.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pixels from the bottom-left corner.
  static Vector2 mousePosition();
  /// Wheel steps this frame (y up is away from the player).
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
};

}  // namespace engine
