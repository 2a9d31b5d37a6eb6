#pragma once
// An on-screen joystick that re-centres under the finger: a press anywhere on this
// element (its touch zone, which needs a raycast target graphic) moves the background
// there; dragging moves the handle within the background's radius and sets `direction`
// (each component -1..1, length at most 1). Releasing returns everything to rest and the
// direction to zero. The handle is a child of the background, anchored at its centre.
// Only the finger that pressed steers; others are ignored until it lifts.
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/UIComponent.h>

namespace engine {

class Joystick final : public UIComponent,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler {
  ENGINE_TYPE(Joystick)

 public:
  Vector2 direction() const { return _direction; }
  float horizontal() const { return _direction.x; }
  float vertical() const { return _direction.y; }
  /// Raised whenever the direction changes.
  EventSink<Vector2>& onValueChanged() { return _onValueChanged; }
  RectTransform* background() const;
  void SetBackground(RectTransform* background);
  RectTransform* handle() const;
  void SetHandle(RectTransform* handle);
  /// How far the handle travels, in background radii.
  void SetHandleRange(float range) { _handleRange = range; }
  /// Deflections shorter than this (0..1) read as zero.
  void SetDeadZone(float deadZone) { _deadZone = deadZone; }
  bool isHeld() const { return _pointerId >= 0; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  void Fields(FieldVisitor& f) override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void SetDirection(Vector2 d);
  void Release();
  Vector3 BackgroundCentre() const;
  float BackgroundRadius() const;

  Ref<RectTransform> _background;
  Ref<RectTransform> _handle;
  float _handleRange = 1.0f;
  float _deadZone = 0.0f;

  Vector2 _direction;
  Vector2 _restPosition;
  bool _restKnown = false;
  int _pointerId = -1;
  Event<Joystick, Vector2> _onValueChanged;
};

}  // namespace engine
