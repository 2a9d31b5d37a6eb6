#pragma once
// Pointer input for the interface of the current world. Whoever owns input (the app's
// frame loop, the autoplay bot, tests) feeds pointer positions in screen pixels from the
// bottom-left; events are delivered at once, to the topmost element that accepts them.
#include <engine/math/Vector.h>

namespace engine {

class GameObject;

class UIInput {
 public:
  static void PointerDown(int pointerId, Vector2 position);
  static void PointerMove(int pointerId, Vector2 position);
  static void PointerUp(int pointerId, Vector2 position);
  /// Ends a press without a click (focus lost, touch cancelled).
  static void PointerCancel(int pointerId);
  /// True when a raycast target of an interface is under the point: game input ignores it.
  static bool IsPointerOverUI(Vector2 position);
  /// The topmost raycast target under the point, or null.
  static GameObject* Raycast(Vector2 position);
  /// True while the pointer is pressed (between down and up or cancel).
  static bool IsPressed(int pointerId);
  /// Pixels a pointer must travel before a drag starts (10 by default).
  static void SetDragThreshold(float pixels);
  static float dragThreshold();
};

}  // namespace engine
