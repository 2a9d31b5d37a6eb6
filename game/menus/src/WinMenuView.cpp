/*
 * Turns the win menu's events into what the player sees. While enabled it listens to WinMenu:
 * Showed opens the panel and schedules the buttons, and the rewarded events change the multiply
 * button's look and animation and whether the buttons react. The level number decides if the
 * multiply button appears, and with it how the next-level button is brought in.
 */
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/Level.h>
#include <game/levels/LevelInitializer.h>
#include <game/menus/NextLevelButton.h>
#include <game/menus/WinMenu.h>
#include <game/menus/WinMenuView.h>

namespace game {

void WinMenuView::Fields(engine::FieldVisitor& f) {
  f("_winMenu", _winMenu)("_winMenuPanel", _winMenuPanel)("_addedMoney", _addedMoney)("_winText", _winText)(
      "_multiplyButton", _multiplyButton)("_multiplyButtonAd", _multiplyButtonAd)("_nextLevelButton", _nextLevelButton)(
      "_pauseBeforeShowMultiplyButton", _pauseBeforeShowMultiplyButton)("_timeBeforeShowNextButton",
                                                                         _timeBeforeShowNextButton);
}

void WinMenuView::OnCreated() {
  _levelInitializer = engine::FindObjectOfType<LevelInitializer>();
  // Stays hidden until OnShowed. WinMenu writes the amount before it raises Showed, so the text is
  // already set when it appears.
  if (engine::GameObject* money = _addedMoney.get()) money->SetActive(false);
  if (engine::Button* button = _multiplyButton.get()) _multiplyAnimator = button->GetComponent<engine::Animator>();
}

void WinMenuView::OnEnabled() {
  WinMenu* menu = _winMenu.get();
  if (!menu) return;
  menu->Showed.Subscribe(this, &WinMenuView::OnShowed);
  menu->WinTextHided.Subscribe(this, &WinMenuView::OnWinTextHided);
  menu->RewardedStarted.Subscribe(this, &WinMenuView::OnRewardedStarted);
  menu->RewardedEnded.Subscribe(this, &WinMenuView::OnRewardedEnded);
  menu->RewardedCancelled.Subscribe(this, &WinMenuView::OnRewardedCancelled);
  menu->RewardedFailed.Subscribe(this, &WinMenuView::OnRewardedFailed);
}

// Mirrors OnEnabled pair by pair; a handler added there needs its removal here, or it stays
// subscribed while the view is disabled.
void WinMenuView::OnDisabled() {
  WinMenu* menu = _winMenu.get();
  if (!menu) return;
  menu->Showed.Unsubscribe(this, &WinMenuView::OnShowed);
  menu->WinTextHided.Unsubscribe(this, &WinMenuView::OnWinTextHided);
  menu->RewardedStarted.Unsubscribe(this, &WinMenuView::OnRewardedStarted);
  menu->RewardedEnded.Unsubscribe(this, &WinMenuView::OnRewardedEnded);
  menu->RewardedCancelled.Unsubscribe(this, &WinMenuView::OnRewardedCancelled);
  menu->RewardedFailed.Unsubscribe(this, &WinMenuView::OnRewardedFailed);
}

bool WinMenuView::CanShowMultiplyButton() const {
  LevelInitializer* levels = _levelInitializer.get();
  if (!levels) return false;
  // Accepts multiples of the constant, not all levels from it upward: with a value of 3, levels 0,
  // 3 and 6 pass and 4 does not.
  return levels->Initialize()->number() % MinLevelForMultiplyButton == 0;
}

void WinMenuView::DoAfter(float duration, std::function<void()> action) {
  StartRoutine(After(duration, std::move(action)));
}

// Takes the action by value because the coroutine outlives the call in DoAfter; a reference would
// dangle after the wait.
engine::Routine WinMenuView::After(float duration, std::function<void()> action) {
  co_await engine::Seconds(duration);
  if (action) action();
}

void WinMenuView::OnShowed() {
  if (engine::Text* text = _winText.get()) text->gameObject()->SetActive(true);
  if (engine::GameObject* money = _addedMoney.get()) money->SetActive(true);
  if (engine::GameObject* panel = _winMenuPanel.get()) panel->SetActive(true);
  if (CanShowMultiplyButton()) {
    DoAfter(_pauseBeforeShowMultiplyButton, [this] {
      if (engine::Button* button = _multiplyButton.get()) button->gameObject()->SetActive(true);
    });
    // Waits the same pause as the multiply button, so the next button's timer starts when that
    // button appears, not when the menu opens.
    DoAfter(_pauseBeforeShowMultiplyButton, [this] {
      if (NextLevelButton* next = _nextLevelButton.get()) next->StartTimer(_timeBeforeShowNextButton);
    });
  } else {
    DoAfter(NextButtonDelay, [this] {
      if (NextLevelButton* next = _nextLevelButton.get()) next->EnableButton();
    });
  }
}

void WinMenuView::OnWinTextHided() {
  if (engine::Text* text = _winText.get()) text->gameObject()->SetActive(false);
}

void WinMenuView::OnRewardedStarted() {
  if (IAdButtonLook* look = _multiplyButtonAd.get()) look->RenderDefault();
  SetMultiplyTrigger(Click);
}

// Reached after a completed video and after OnNextLevel. Both lead to the next level, so the
// buttons are not enabled again here.
void WinMenuView::OnRewardedEnded() { SetButtonsInteractable(false); }

void WinMenuView::OnRewardedCancelled() {
  SetMultiplyTrigger(Defult);
  SetButtonsInteractable(true);
}

// Leaves the buttons' interactable state alone, so a video that was not ready does not block
// another try; the next start brings the default look back.
void WinMenuView::OnRewardedFailed() {
  if (IAdButtonLook* look = _multiplyButtonAd.get()) look->RenderNoSignal();
  SetMultiplyTrigger(Defult);
}

void WinMenuView::SetMultiplyTrigger(const char* trigger) {
  // The button's object can still be inactive, as on levels that do not offer it, and the trigger
  // is then skipped.
  if (engine::Animator* animator = _multiplyAnimator.get(); animator && animator->isActiveAndEnabled())
    animator->SetTrigger(trigger);
}

void WinMenuView::SetButtonsInteractable(bool on) {
  if (engine::Button* button = _multiplyButton.get()) button->SetInteractable(on);
  if (NextLevelButton* next = _nextLevelButton.get()) {
    if (on)
      next->EnableInteractable();
    else
      next->DisableInteractable();
  }
}

}  // namespace game

using game::WinMenuView;
ENGINE_REGISTER_COMPONENT(WinMenuView)
