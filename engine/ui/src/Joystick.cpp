/*
 * Turns one finger's press and drag into a direction vector of length at most 1. A press claims
 * the pointer and moves the background under the finger; drags measure the finger's offset from
 * the background's centre in units of its radius; release or disabling puts the background back at
 * its rest position and the direction back to zero. A _pointerId below 0 means no finger holds the
 * stick, and the handlers compare against it to ignore other pointers.
 */
#include <engine/ui/Joystick.h>

#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>

namespace engine {

void Joystick::Fields(FieldVisitor& f) {
  f("_background", _background)("_handle", _handle)("_handleRange", _handleRange)("_deadZone", _deadZone);
}

RectTransform* Joystick::background() const { return _background.get(); }
// The stored rest position belonged to the previous background, so it is read afresh at the next
// press.
void Joystick::SetBackground(RectTransform* b) {
  _background.Reset(b);
  _restKnown = false;
}
RectTransform* Joystick::handle() const { return _handle.get(); }
void Joystick::SetHandle(RectTransform* h) { _handle.Reset(h); }

void Joystick::OnFirstFrame() {
  if (RectTransform* bg = _background.get()) {
    _restPosition = bg->anchoredPosition();
    _restKnown = true;
  }
}

void Joystick::OnDisabled() { Release(); }

Vector3 Joystick::BackgroundCentre() const {
  RectTransform* bg = _background.get();
  Vector3 c[4];
  bg->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

float Joystick::BackgroundRadius() const {
  RectTransform* bg = _background.get();
  Vector3 c[4];
  bg->GetWorldCorners(c);
  // Half the width in screen pixels.
  return (c[3] - c[0]).magnitude() * 0.5f;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  RectTransform* bg = _background.get();
  if (!bg || _pointerId >= 0) return;
  if (!_restKnown) {
    _restPosition = bg->anchoredPosition();
    _restKnown = true;
  }
  _pointerId = e.pointerId;
  // Re-centre: move the background so that its centre is under the finger.
  Vector3 centre = BackgroundCentre();
  Vector3 pos = bg->transform()->position();
  // Shifts by finger minus centre instead of setting the finger position, because the pivot need
  // not lie at the centre.
  bg->transform()->SetPosition({pos.x + e.position.x - centre.x, pos.y + e.position.y - centre.y, pos.z});
  if (RectTransform* h = _handle.get()) h->SetAnchoredPosition({});
  SetDirection({});
}

void Joystick::OnInitializePotentialDrag(const PointerEvent& e) { e.useDragThreshold = false; }

void Joystick::OnDrag(const PointerEvent& e) {
  RectTransform* bg = _background.get();
  if (!bg || e.pointerId != _pointerId) return;
  Vector3 centre = BackgroundCentre();
  float radius = BackgroundRadius();
  if (radius <= 1e-4f) return;
  Vector2 d{(e.position.x - centre.x) / radius, (e.position.y - centre.y) / radius};
  float m = d.magnitude();
  // Keeps the direction but caps the length: (1.2, 1.6) has length 2 and becomes (0.6, 0.8).
  if (m > 1) d = d / m, m = 1;
  if (RectTransform* h = _handle.get()) {
    // The handle follows in the background's own units.
    Rect r = bg->rect();
    h->SetAnchoredPosition({d.x * r.width * 0.5f * _handleRange, d.y * r.height * 0.5f * _handleRange});
  }
  // The dead zone silences only the reported direction, as the handle has already moved. Values
  // above it are not rescaled.
  SetDirection(m < _deadZone ? Vector2{} : d);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == _pointerId) Release();
}

void Joystick::Release() {
  if (_pointerId < 0) return;
  _pointerId = -1;
  if (RectTransform* bg = _background.get(); bg && _restKnown) bg->SetAnchoredPosition(_restPosition);
  if (RectTransform* h = _handle.get()) h->SetAnchoredPosition({});
  SetDirection({});
}

void Joystick::SetDirection(Vector2 d) {
  if (d.x == _direction.x && d.y == _direction.y) return;
  _direction = d;
  _onValueChanged.Raise(d);
}

}  // namespace engine

using engine::Joystick;
ENGINE_REGISTER_COMPONENT(Joystick)
