/*
 * Shows a panel by activating its object and closes it with an animator trigger. The object's
 * active flag is the open state, so IsOpen still holds while the closing clip plays.
 */
#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <game/menus/EndPlatformMenu.h>

namespace game {

void EndPlatformMenu::OnCreated() { _animator = GetComponent<engine::Animator>(); }

bool EndPlatformMenu::IsOpen() const { return gameObject()->activeSelf(); }

void EndPlatformMenu::Open() { gameObject()->SetActive(true); }

void EndPlatformMenu::Close() {
  engine::Animator* animator = _animator.get();
  // Without the closing clip nothing would ever deactivate the panel.
  if (!animator || !animator->isActiveAndEnabled()) {
    Disable();
    return;
  }
  animator->SetTrigger(CloseTrigger);
}

// Registered by name below, so that the closing clip can call it at its end.
void EndPlatformMenu::Disable() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace game

using game::EndPlatformMenu;
ENGINE_REGISTER_COMPONENT(EndPlatformMenu)
ENGINE_REGISTER_METHOD(EndPlatformMenu, Disable)
