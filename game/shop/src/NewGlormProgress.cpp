/*
 * Shows progress towards a monster as an icon that fills up beside a rising percentage. Render
 * sets the pictures and empties the fill, then Fill runs a tween for the icon and a routine for
 * the number over the same duration. The completion callback follows the tween, not the number.
 * Separately, enabling the panel starts a delay after which the next button appears.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Time.h>
#include <engine/math/Mathf.h>
#include <engine/ui/Button.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UITweens.h>
#include <game/shop/NewGlormProgress.h>

#include <string>

namespace game {

void NewGlormProgress::Fields(engine::FieldVisitor& f) {
  f("_nextButton", _nextButton)("_backgroundIcon", _backgroundIcon)("_icon", _icon)(
      "_progressPercentText", _progressPercentText)("_fillDuration", _fillDuration);
}

void NewGlormProgress::OnEnabled() { StartRoutine(ShowNextButton()); }

void NewGlormProgress::OnDisabled() {
  // Hidden on leaving, so the next opening waits out the delay again.
  if (engine::Button* next = _nextButton.get()) next->gameObject()->SetActive(false);
}

engine::Routine NewGlormProgress::ShowNextButton() {
  co_await engine::Seconds(NextButtonDelay);
  if (engine::Button* next = _nextButton.get()) next->gameObject()->SetActive(true);
}

void NewGlormProgress::Render(const std::string& sprite) {
  engine::Sprite* icon = sprite.empty() ? nullptr : engine::Resources::LoadAt<engine::Sprite>(sprite);
  if (engine::UIImage* back = _backgroundIcon.get()) back->SetSprite(icon);
  if (engine::UIImage* image = _icon.get()) {
    image->SetSprite(icon);
    // Emptied so that the next fill starts from zero, which is why Render has to come before Fill.
    image->SetFillAmount(0);
  }
}

void NewGlormProgress::Fill(float value, std::function<void()> onComplete) {
  // A new fill replaces the one in progress: its counter and tween are stopped, and its callback
  // is dropped without being called.
  _onComplete = std::move(onComplete);
  StopRoutine(_counter);
  // No real percentage is -1, so the first number is written even when it is 0.
  _shownPercent = -1;
  _fill.Kill();
  // The fraction is cut off, not rounded: 1 of 3 levels gives 33.
  const int percent = static_cast<int>(value * 100.0f);
  engine::UIImage* image = _icon.get();
  // A hidden panel cannot run its count: it shows the end at once, so the flow waiting on
  // the fill still goes on.
  if (!image || !isActiveAndEnabled()) {
    if (image) image->SetFillAmount(value);
    ShowPercent(percent);
    OnFilled();
    return;
  }
  _counter = StartRoutine(CountPercent(percent));
  _fill = engine::UITweens::FillAmount(image, value, _fillDuration);
  _fill.OnComplete([self = engine::Ref<NewGlormProgress>(this)] {
    if (NewGlormProgress* progress = self.get()) progress->OnFilled();
  });
}

void NewGlormProgress::OnFilled() {
  // Taken out of the member before the call, so the callback runs once and may itself start
  // another Fill without its new callback being erased.
  auto done = std::move(_onComplete);
  _onComplete = nullptr;
  if (done) done();
}

void NewGlormProgress::ShowPercent(int percent) {
  // Only a new number is written, so the label rebuilds a handful of times per fill.
  if (percent == _shownPercent) return;
  _shownPercent = percent;
  if (engine::Text* text = _progressPercentText.get()) text->SetText(std::to_string(percent) + "%");
}

engine::Routine NewGlormProgress::CountPercent(int end) {
  float elapsed = 0;
  // A duration of 0 skips the loop, so the division below never sees it.
  while (elapsed < _fillDuration) {
    // Counting to 50 over 2 seconds, the label reads 12 after half a second (12.5 cut down).
    ShowPercent(static_cast<int>(engine::Mathf::LerpUnclamped(0.0f, static_cast<float>(end), elapsed / _fillDuration)));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The loop stops short of the end value, so the exact number is written here.
  ShowPercent(end);
}

}  // namespace game

using game::NewGlormProgress;
ENGINE_REGISTER_COMPONENT(NewGlormProgress)
