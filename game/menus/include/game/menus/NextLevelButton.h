#pragma once
// The win menu's way on: a "skip in (n)" countdown, then the button itself.
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class NextLevelButton final : public engine::Component {
  ENGINE_TYPE(NextLevelButton)

 public:
  static constexpr const char* TimerFormat = "skip in ({0})";

  /// Counts `duration` seconds down on the timer text, then shows the button. Ignored while
  /// a countdown runs.
  void StartTimer(int duration);
  /// Hides the timer text and shows the button.
  void EnableButton();
  void EnableInteractable();
  void DisableInteractable();
  void ChangeTimerValue(int value);
  bool timerRunning() const { return static_cast<bool>(_timer); }

  engine::Button* button() const { return _nextLevelButton.get(); }
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine Countdown(int duration);

  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::RoutineHandle _timer;
};

}  // namespace game
