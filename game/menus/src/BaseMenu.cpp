/*
 * Opens and closes a panel by handing the slide to the EmergenceAnimation looked up on creation,
 * then raises the matching event at once, so listeners hear of a close without waiting for the
 * slide.
 */
#include <engine/core/GameObject.h>
#include <game/menus/BaseMenu.h>
#include <game/menus/EmergenceAnimation.h>

using game::BaseMenu;

namespace game {

void BaseMenu::OnCreated() {
  _emergenceAnimation = GetComponent<EmergenceAnimation>();
  OnAwake();
}

void BaseMenu::Open() {
  if (EmergenceAnimation* animation = _emergenceAnimation.get()) animation->Show();
  OpeningPanel.Raise();
}

void BaseMenu::Close(std::function<void()> onComplete, bool disable) {
  if (EmergenceAnimation* animation = _emergenceAnimation.get()) animation->Hide(std::move(onComplete), disable);
  ClosedPanel.Raise();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(BaseMenu)
ENGINE_REGISTER_METHOD(BaseMenu, Open)
