/*
 * Slides a panel between its rest position and a point off one side of the screen. The first frame
 * records the rest position and the screen corners, which later slides depend on, so Show and Hide
 * belong after it. Both directions share one tween handle: a new slide ends the one before it.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Application.h>
#include <engine/tween/TransformTweens.h>
#include <engine/ui/RectTransform.h>
#include <game/menus/EmergenceAnimation.h>

using game::EmergenceAnimation;
using engine::Vector2;
using engine::Vector3;

namespace game {

void EmergenceAnimation::Fields(engine::FieldVisitor& f) {
  f("_showSide", _showSide)("_canvasType", _canvasType)("_panel", _panel)("_duration", _duration)(
      "_hideInStart", _hideInStart);
}

void EmergenceAnimation::OnFirstFrame() {
  engine::RectTransform* panel = _panel.get();
  if (!panel) return;
  // Read before the panel may be moved to its hidden place below; Show returns to exactly this
  // point.
  _startPoint = panel->transform()->localPosition();
  // Camera canvases are laid out in screen pixels like overlays, so both read the
  // corners the same way; the canvas type is kept as the scene states it.
  const engine::Vector2Int screen = engine::Application::screenSize();
  panel->ScreenPointToLocalPoint(Vector2{static_cast<float>(screen.x), static_cast<float>(screen.y)}, &_topRightCoord);
  panel->ScreenPointToLocalPoint(Vector2{0, 0}, &_bottomLeftCoord);
  // Hidden in place rather than slid out: a scene must not open with its panels leaving.
  if (_hideInStart) {
    _slide.Kill();
    panel->transform()->SetLocalPosition(HideTarget());
    panel->gameObject()->SetActive(false);
  }
}

void EmergenceAnimation::Show() { ShowPanel(_startPoint, _duration); }

void EmergenceAnimation::Hide(std::function<void()> onComplete, bool disable) {
  // HideTarget uses the panel without a check, so the check has to come before it is called.
  if (!_panel) return;
  HidePanel(HideTarget(), _duration, std::move(onComplete), disable);
}

Vector3 EmergenceAnimation::HideTarget() const {
  // The panel leaves along one axis and keeps the other coordinate it has now.
  Vector3 target = _panel->transform()->localPosition();
  switch (_showSide) {
    case Direction::Right:
    case Direction::Left:
      target.x = EndPosition(_showSide).x;
      break;
    case Direction::Top:
    case Direction::Bottom:
      target.y = EndPosition(_showSide).y;
      break;
  }
  // The slide is flat: whatever depth the panel had, it ends at z 0.
  target.z = 0;
  return target;
}

void EmergenceAnimation::ShowPanel(Vector3 endPosition, float duration) {
  engine::RectTransform* panel = _panel.get();
  if (!panel) return;
  // Two tweens on one transform would pull it to different places, so a hide still under way ends
  // here.
  _slide.Kill();
  panel->gameObject()->SetActive(true);
  _slide = engine::TransformTweens::LocalMove(panel->transform(), endPosition, duration);
}

void EmergenceAnimation::HidePanel(Vector3 endPosition, float duration, std::function<void()> onComplete,
                                   bool disable) {
  engine::RectTransform* panel = _panel.get();
  if (!panel) return;
  _slide.Kill();
  _slide = engine::TransformTweens::LocalMove(panel->transform(), endPosition, duration);
  // The lambda holds a Ref to the object instead of a raw pointer, since the panel may be gone
  // when the slide ends. The panel is switched off before the caller's callback runs, and the
  // callback runs whether or not it was switched off.
  _slide.OnComplete([target = engine::Ref<engine::GameObject>(panel->gameObject()), onComplete = std::move(onComplete),
                     disable]() {
    if (engine::GameObject* go = target.get(); go && disable) go->SetActive(false);
    if (onComplete) onComplete();
  });
}

// Adds the recorded corner and a compensation to the panel's position at the time of the call. For
// Right with x 0, corner x 540, a 1080 wide screen and a 400 wide panel with its pivot at 0.5,
// that is 0 + 540 + (540 + 200) = 1280. The other coordinate is computed too, but HideTarget takes
// the one on the axis of travel.
Vector2 EmergenceAnimation::EndPosition(Direction direction) const {
  const engine::RectTransform* panel = _panel.get();
  if (!panel) return {_startPoint.x, _startPoint.y};
  const Vector3 p = panel->transform()->localPosition();
  const engine::Vector2Int screen = engine::Application::screenSize();
  const int halfWidth = screen.x / 2, halfHeight = screen.y / 2;
  auto corner = [](Vector2 c) { return Vector3{c.x, c.y, 0}; };
  Vector3 end;
  switch (direction) {
    case Direction::Right:
      end = p + corner(_topRightCoord) + PositiveCompensation(static_cast<float>(halfWidth));
      break;
    case Direction::Left:
      end = p + corner(_bottomLeftCoord) + NegativeCompensation(static_cast<float>(halfWidth));
      break;
    case Direction::Top:
      end = p + corner(_topRightCoord) + PositiveCompensation(static_cast<float>(halfHeight));
      break;
    case Direction::Bottom:
      end = p + corner(_bottomLeftCoord) + NegativeCompensation(static_cast<float>(halfHeight));
      break;
    default:
      end = _startPoint;
      break;
  }
  return {end.x, end.y};
}

// Moves right or up by the offset plus the part of the panel lying before its pivot, so the near
// edge clears the offset: offset 540 and width 400 give 740 with the pivot at 0.5, and 540 with it
// at 0.
Vector3 EmergenceAnimation::PositiveCompensation(float offset) const {
  const engine::RectTransform* panel = _panel.get();
  if (!panel) return {};
  const engine::Rect r = panel->rect();
  const Vector2 v = panel->pivot();
  return {offset + r.width * v.x, offset + r.height * v.y, 0};
}

// Mirror of the positive case, moving by the part beyond the pivot: offset 540 and width 400 give
// -400 - 540 + 200 = -740 with the pivot at 0.5, and -940 with it at 0.
Vector3 EmergenceAnimation::NegativeCompensation(float offset) const {
  const engine::RectTransform* panel = _panel.get();
  if (!panel) return {};
  const engine::Rect r = panel->rect();
  const Vector2 v = panel->pivot();
  return {-r.width - offset + r.width * v.x, -r.height - offset + r.height * v.y, 0};
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(EmergenceAnimation)
