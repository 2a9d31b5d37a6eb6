#pragma once
// What a pointer (a finger, the mouse) does to interface elements, and the interfaces a
// component implements to hear it. An event goes to the nearest object at or above the
// element under the pointer that has an enabled component implementing the interface,
// and to every such component on that object.
#include <engine/math/Vector.h>

namespace engine {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  /// Screen pixels from the bottom-left corner.
  Vector2 position;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  /// The topmost raycast target under the pointer now (may be null).
  GameObject* hovered = nullptr;
  /// The object that took the press (a down or click handler).
  GameObject* pressed = nullptr;
  /// The object that takes the drag.
  GameObject* dragged = nullptr;
  bool dragging = false;
  /// Drags start only after the pointer moved this far; a handler of
  /// IInitializePotentialDragHandler may turn that off (joysticks do).
  mutable bool useDragThreshold = true;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// Sent to the object that took the press, wherever the pointer is now.
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Press and release on the same object, with no drag taken by another object between.
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  /// At press time, to the object that would take a drag.
  virtual void OnInitializePotentialDrag(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace engine
