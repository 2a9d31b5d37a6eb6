/*
 * Scrolls a content rectangle inside a viewport by dragging, with optional inertia, limits and a
 * spring back from past the ends. The drag handlers place the content relative to where it stood
 * when the drag began; OnLateFrame settles it when no drag runs, samples its speed during one, and
 * reports changes. CalculateOffset is the shared measure of how far content would lie outside its
 * limits. Dragging and settling both write through SetContentPosition, which holds disabled axes
 * still.
 */
#include <engine/ui/ScrollRect.h>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>

#include <cmath>

namespace engine {
namespace {

/// A critically damped spring towards `target`, reaching it in about `smoothTime` s.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

/// How far a pull of `overStretch` moves content in a view `viewSize` long: less and
/// less the further it goes, never the whole view.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float a = std::fabs(overStretch);
  // A pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign of the pull is
  // kept.
  return (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Fields(FieldVisitor& f) {
  f("_content", _content)("_viewport", _viewport)("_horizontal", _horizontal)("_vertical", _vertical)(
      "_movementType", _movementType)("_elasticity", _elasticity)("_inertia", _inertia)("_decelerationRate",
                                                                                        _decelerationRate);
}

RectTransform* ScrollRect::content() const { return _content.get(); }
void ScrollRect::SetContent(RectTransform* c) { _content.Reset(c); }
RectTransform* ScrollRect::viewport() const { return _viewport ? _viewport.get() : rectTransform(); }
void ScrollRect::SetViewport(RectTransform* v) { _viewport.Reset(v); }

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  Rect r = viewport()->rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  RectTransform* c = _content.get();
  if (!c) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Transform* vt = viewport()->transform();
  // Starts inside out so that the first corner sets both ends. Going through world space includes
  // the content's scale and rotation.
  Bounds2 b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& w : corners) {
    Vector3 p = vt->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

// Returns the correction that brings the content back within its limits after a move by `delta`,
// zero where none is needed. With a view of 0 to 100 and content of 0 to 300, a delta of 20 puts
// the content's start at 20, so the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (_movementType == ScrollMovement::Unrestricted || !_content) return offset;
  Bounds2 view = ViewBounds(), content = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !_horizontal : !_vertical) continue;
    float min = content.min[axis] + delta[axis], max = content.max[axis] + delta[axis];
    // The start edge wins when the content is shorter than the view.
    if (min > view.min[axis] + 1e-3f) offset[axis] = view.min[axis] - min;
    else if (max < view.max[axis] - 1e-3f) offset[axis] = view.max[axis] - max;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = _content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!_horizontal) p.x = now.x;
  if (!_vertical) p.y = now.y;
  if (p == now) return;
  c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 n;
  if (!_content) return n;
  Bounds2 view = ViewBounds(), content = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    // The length that does not fit the view is the scroll range. A view of 0 to 100 over content
    // of -50 to 250 hides 200, and 50 / 200 gives 0.25.
    float hidden = content.size()[axis] - view.size()[axis];
    // Nothing to scroll, so the ratio would divide by about zero; the answer is 1 or 0 by whether
    // the content starts before the view.
    if (hidden <= 1e-3f) n[axis] = view.min[axis] > content.min[axis] + 1e-3f ? 1.0f : 0.0f;
    else n[axis] = (view.min[axis] - content.min[axis]) / hidden;
  }
  return n;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  RectTransform* c = _content.get();
  if (!c) return;
  if (_movementType != ScrollMovement::Unrestricted) value = Mathf::Clamp01(value);
  Bounds2 view = ViewBounds(), content = ContentBounds();
  float hidden = content.size()[axis] - view.size()[axis];
  float wantMin = view.min[axis] - value * hidden;
  Vector2 p = c->anchoredPosition();
  // Viewport units and the content's parent units agree for content placed directly in the view.
  p[axis] += wantMin - content.min[axis];
  c->SetAnchoredPosition(p);
  NotifyIfMoved();
}

// The second call measures the bounds afresh after the first has moved the content, and a change
// on both axes can notify twice.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxisNormalized(0, p.x);
  SetAxisNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetAxisNormalized(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetAxisNormalized(1, y); }

bool ScrollRect::ViewportPoint(Vector2 screen, Vector2* local) const {
  return viewport()->ScreenPointToLocalPoint(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled() || !_content) return;
  // From where the finger went down, so the content keeps to the finger past the threshold.
  if (!ViewportPoint(e.pressPosition, &_pointerStart)) return;
  _contentStart = _content->anchoredPosition();
  _velocity = {};
  _dragging = true;
  _dragBegan.Raise();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!_dragging || !_content) return;
  Vector2 local;
  if (!ViewportPoint(e.position, &local)) return;
  Vector2 position = _contentStart + (local - _pointerStart);
  Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
  // This alone stops the content at its limit. For elastic movement part of the pull is then given
  // back: an offset of -20 in a view of 100 leaves the content about 9.9 past the end.
  position += offset;
  if (_movementType == ScrollMovement::Elastic) {
    Bounds2 view = ViewBounds();
    // Past an end the content follows the finger less and less.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentPosition(position);
  NotifyIfMoved();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  if (!_dragging) return;
  _dragging = false;
  _dragEnded.Raise();
}

void ScrollRect::OnDisabled() {
  _dragging = false;
  _velocity = {};
  // Keeps a position from before the pause from being turned into a velocity later.
  _hasPrevious = false;
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = _content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0) && dt > 0) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (_movementType == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = _velocity[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        _velocity[axis] = speed;
      } else if (_inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
        // speed of 1000 falls to 100.
        _velocity[axis] *= std::pow(_decelerationRate, dt);
        if (std::fabs(_velocity[axis]) < 1) _velocity[axis] = 0;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0;
      }
    }
    if (_movementType == ScrollMovement::Clamped) {
      Vector2 o = CalculateOffset(position - c->anchoredPosition());
      position += o;
    }
    SetContentPosition(position);
  }
  if (_dragging && _inertia && dt > 0 && _hasPrevious) {
    Vector2 now = c->anchoredPosition();
    Vector2 v = (now - _previousPosition) / dt;
    // Blends towards the newest speed to smooth out uneven pointer samples; at dt 0.02 a fifth of
    // the difference is taken. The cap at 1 prevents overshoot on long frames.
    _velocity = Vector2::Lerp(_velocity, v, std::min(1.0f, dt * 10));
  }
  // Recorded on idle frames too, so a drag's first sample spans just one frame.
  _previousPosition = c->anchoredPosition();
  _hasPrevious = true;
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  Vector2 n = normalizedPosition();
  if (_lastNotified.x < -1e29f) {  // the first look is the starting point, not a move
    _lastNotified = n;
    return;
  }
  if (n == _lastNotified) return;
  _lastNotified = n;
  _onValueChanged.Raise(n);
}

}  // namespace engine

using engine::ScrollRect;
ENGINE_REGISTER_COMPONENT(ScrollRect)
