#pragma once
// Slides a panel in to where it was laid out and out past one screen edge. The screen's
// corners are read in the panel's own space before the first frame, while the panel
// still stands where it was laid out; each hide target is computed from them.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/tween/Tween.h>
#include <engine/ui/fwd.h>

#include <functional>

namespace game {

class EmergenceAnimation final : public engine::Component {
  ENGINE_TYPE(EmergenceAnimation)

 public:
  enum class Direction { Right = 0, Left = 1, Top = 2, Bottom = 3 };
  enum class CanvasType { Overlay = 0, CameraType = 1 };

  /// Activates the panel and slides it back to its laid-out place.
  void Show();
  /// Slides the panel out past the show side's edge; then deactivates it when `disable`
  /// and calls `onComplete` (may be empty).
  void Hide(std::function<void()> onComplete = {}, bool disable = false);
  void ShowPanel(engine::Vector3 endPosition, float duration);
  void HidePanel(engine::Vector3 endPosition, float duration, std::function<void()> onComplete, bool disable);
  /// The panel's local position just off screen on that side (any other value: the
  /// laid-out position).
  engine::Vector2 EndPosition(Direction direction) const;
  /// (offset + width × pivot x, offset + height × pivot y, 0)
  engine::Vector3 PositiveCompensation(float offset) const;
  /// (−width − offset + width × pivot x, −height − offset + height × pivot y, 0)
  engine::Vector3 NegativeCompensation(float offset) const;

  engine::Vector3 startPoint() const { return _startPoint; }
  engine::RectTransform* panel() const { return _panel.get(); }

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

 private:
  engine::Vector3 HideTarget() const;

  Direction _showSide = Direction::Right;
  CanvasType _canvasType = CanvasType::Overlay;
  engine::Ref<engine::RectTransform> _panel;
  float _duration = 0.3f;
  bool _hideInStart = true;

  engine::Vector3 _startPoint;
  engine::Vector2 _topRightCoord;
  engine::Vector2 _bottomLeftCoord;
  // A new slide replaces the one under way, so two tweens never fight over the panel.
  engine::Tween _slide;
};

}  // namespace game
