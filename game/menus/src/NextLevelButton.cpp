/*
 * Counts down in a text and then shows the next-level button in its place. Whether the button
 * reacts to clicks is set separately from whether it is visible.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/menus/NextLevelButton.h>

#include <string>

namespace game {

void NextLevelButton::Fields(engine::FieldVisitor& f) {
  f("_timerText", _timerText)("_nextLevelButton", _nextLevelButton);
}

void NextLevelButton::StartTimer(int duration) {
  // A countdown already running goes on; the new duration is ignored.
  if (_timer) return;
  if (engine::Text* text = _timerText.get()) text->gameObject()->SetActive(true);
  _timer = StartRoutine(Countdown(duration));
}

engine::Routine NextLevelButton::Countdown(int duration) {
  for (int k = 0;; ++k) {
    if (duration - k <= 0) {
      EnableButton();
      // Clearing the handle lets StartTimer past its guard next time.
      _timer = {};
      co_return;
    }
    ChangeTimerValue(duration - k);
    co_await engine::Seconds(1.0f);
  }
}

void NextLevelButton::ChangeTimerValue(int value) {
  engine::Text* text = _timerText.get();
  if (!text) return;
  std::string label = TimerFormat;
  // TimerFormat has to contain {0}: without it find returns npos and replace throws
  // std::out_of_range.
  label.replace(label.find("{0}"), 3, std::to_string(value));
  text->SetText(std::move(label));
}

void NextLevelButton::EnableButton() {
  if (engine::Text* text = _timerText.get()) text->gameObject()->SetActive(false);
  if (engine::Button* button = _nextLevelButton.get()) button->gameObject()->SetActive(true);
}

void NextLevelButton::EnableInteractable() {
  if (engine::Button* button = _nextLevelButton.get()) button->SetInteractable(true);
}

void NextLevelButton::DisableInteractable() {
  if (engine::Button* button = _nextLevelButton.get()) button->SetInteractable(false);
}

}  // namespace game

using game::NextLevelButton;
ENGINE_REGISTER_COMPONENT(NextLevelButton)
