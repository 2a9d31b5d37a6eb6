#pragma once
// The panel that fills towards the next earned monster after a win: its icon fills up
// while the percentage counts, and the next button appears a second after the panel.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>
#include <engine/tween/Tween.h>

#include <functional>
#include <string>

namespace game {

class NewGlormProgress final : public engine::Component {
  ENGINE_TYPE(NewGlormProgress)
 public:
  static constexpr float NextButtonDelay = 1.0f;

  /// Both images show the icon (a sprite's content path); the fill starts empty.
  void Render(const std::string& sprite);
  /// Fills the icon from where it is to `value` (0..1) over the fill duration while the
  /// label counts from 0 % to the value's whole percent; then runs `onComplete`.
  void Fill(float value, std::function<void()> onComplete);

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine ShowNextButton();
  engine::Routine CountPercent(int end);
  void ShowPercent(int percent);
  void OnFilled();

  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::UIImage> _backgroundIcon;
  engine::Ref<engine::UIImage> _icon;
  engine::Ref<engine::Text> _progressPercentText;
  float _fillDuration = 0.8f;

  engine::RoutineHandle _counter;
  engine::Tween _fill;
  std::function<void()> _onComplete;
  int _shownPercent = -1;
};

}  // namespace game
