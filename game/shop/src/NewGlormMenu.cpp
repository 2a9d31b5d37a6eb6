/*
 * Runs the menu that offers a new monster, with its icon, a get button and a skip button that
 * appears late. Enabling the menu hides the skip button and connects both clicks, and disabling it
 * disconnects them. The caller shows the menu first and starts the skip timer afterwards, since a
 * hidden menu ignores the timer.
 */
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/ui/Button.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UIImage.h>
#include <game/shop/NewGlormMenu.h>

namespace game {

void NewGlormMenu::Fields(engine::FieldVisitor& f) {
  f("_icon", _icon)("_skipButton", _skipButton)("_getButton", _getButton)("_timeBeforeShowSkipButton",
                                                                           _timeBeforeShowSkipButton);
}

void NewGlormMenu::OnCreated() { _animator = GetComponent<engine::Animator>(); }

void NewGlormMenu::OnEnabled() {
  if (engine::Button* skip = _skipButton.get()) {
    // Hidden on each enabling, so a skip button revealed last time does not appear early.
    skip->gameObject()->SetActive(false);
    skip->clicked().Subscribe(this, &NewGlormMenu::OnSkipButtonClick);
  }
  if (engine::Button* get = _getButton.get()) get->clicked().Subscribe(this, &NewGlormMenu::OnGetButtonClick);
}

void NewGlormMenu::OnDisabled() {
  // Both subscriptions are undone here to match OnEnabled; otherwise reopening the menu would
  // handle one click twice.
  if (engine::Button* skip = _skipButton.get()) skip->clicked().Unsubscribe(this, &NewGlormMenu::OnSkipButtonClick);
  if (engine::Button* get = _getButton.get()) get->clicked().Unsubscribe(this, &NewGlormMenu::OnGetButtonClick);
}

void NewGlormMenu::Render(const std::string& sprite) {
  if (engine::UIImage* icon = _icon.get())
    icon->SetSprite(sprite.empty() ? nullptr : engine::Resources::LoadAt<engine::Sprite>(sprite));
}

void NewGlormMenu::Show() { gameObject()->SetActive(true); }

void NewGlormMenu::Hide() {
  engine::Animator* animator = _animator.get();
  // A menu that cannot play its leaving animation would stay on screen for good.
  if (!animator || !gameObject()->activeInHierarchy()) {
    // Switches the object off directly, since no animation will run to its end.
    DisablePanel();
    return;
  }
  // This starts the animation and no more: the object stays active until DisablePanel is called.
  animator->Play(HideAnimation);
}

void NewGlormMenu::DisablePanel() { gameObject()->SetActive(false); }

void NewGlormMenu::EnableGetButton() {
  if (engine::Button* get = _getButton.get()) get->gameObject()->SetActive(true);
}

void NewGlormMenu::StartTimerForEnableSkipButton(float seconds) {
  // A hidden menu runs no timer (and offers nothing to skip).
  if (!isActiveAndEnabled()) return;
  StartRoutine(EnableSkipButton(seconds));
}

engine::Routine NewGlormMenu::EnableSkipButton(float seconds) {
  co_await engine::Seconds(seconds);
  // The button is looked up again after the wait, as it may have gone in the meantime.
  if (engine::Button* skip = _skipButton.get()) skip->gameObject()->SetActive(true);
}

}  // namespace game

using game::NewGlormMenu;
ENGINE_REGISTER_COMPONENT(NewGlormMenu)
ENGINE_REGISTER_METHOD(NewGlormMenu, DisablePanel)
