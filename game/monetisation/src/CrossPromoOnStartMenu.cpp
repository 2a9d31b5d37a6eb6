#include <game/monetisation/CrossPromoOnStartMenu.h>

#include <NerrinPlugin/XPromo/XPromoManager.h>
#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <game/levels/LevelEvents.h>

namespace game {

void CrossPromoOnStartMenu::Fields(engine::FieldVisitor& f) { f("_levelEvents", _levelEvents); }

void CrossPromoOnStartMenu::Show(bool show) {
  // Showing again runs the module's start-up: the next creative in rotation, and the server
  // when the catalogue is due.
  if (!engine::World::Current()) return;
  if (auto* manager = engine::FindObjectOfType<NerrinPlugin::XPromo::XPromoManager>(true)) {
    if (show) manager->EnableXpromoObjects();
    else manager->DisableXpromoObjects();
  }
}

void CrossPromoOnStartMenu::OnEnabled() {
  Show(true);
  if (LevelEvents* level = _levelEvents.get()) _started = level->LevelStarted.Connect([] { Show(false); });
}

void CrossPromoOnStartMenu::OnDisabled() {
  _started = {};
  Show(false);
}

}  // namespace game

using game::CrossPromoOnStartMenu;
ENGINE_REGISTER_COMPONENT(CrossPromoOnStartMenu)
