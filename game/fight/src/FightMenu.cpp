/*
 * Switches scene objects on and off: the panel, which is only ever hidden here, and the finish
 * prompt, which is shown and hidden on its own. Unset references are skipped.
 */
#include <game/fight/FightMenu.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void FightMenu::Fields(engine::FieldVisitor& f) { f("_panel", _panel)("_finishHim", _finishHim); }

void FightMenu::Close(std::function<void()>, bool) {
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(false);
}

void FightMenu::ShowFinishHim() {
  if (engine::GameObject* prompt = _finishHim.get()) prompt->SetActive(true);
}

void FightMenu::HideFinishHim() {
  if (engine::GameObject* prompt = _finishHim.get()) prompt->SetActive(false);
}

}  // namespace game

using game::FightMenu;
ENGINE_REGISTER_COMPONENT(FightMenu)
