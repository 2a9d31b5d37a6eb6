/*
 * Runs the start screen: the first frame turns on the upgrade buttons or the tutorial hand
 * according to a stored counter, a touch starts the level, and upgrade taps are passed on to the
 * level's events.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/StartLevelHandler.h>
#include <game/menus/StartMenu.h>

namespace game {

void StartMenu::Fields(engine::FieldVisitor& f) {
  f("_levelEvents", _levelEvents)("_startLevelHandler", _startLevelHandler)("_levelInitializer", _levelInitializer)(
      "_buttonsUpgrade", _buttonsUpgrade)("_tutorialHand", _tutorialHand);
}

void StartMenu::OnFirstFrame() {
  _helperCounter = engine::PlayerPrefs::GetInt(Counter, 0);
  // Above 1 shows the buttons, exactly 1 shows the hand, and 0, the default with nothing stored,
  // shows neither. Objects are switched on here but not off, so they must start inactive for the
  // choice to matter.
  if (_helperCounter > 1) {
    for (auto& button : _buttonsUpgrade)
      if (engine::GameObject* go = button.get()) go->SetActive(true);
  } else if (_helperCounter == 1) {
    if (engine::GameObject* hand = _tutorialHand.get()) hand->SetActive(true);
  }
}

void StartMenu::OnPointerDown(const engine::PointerEvent&) {
  if (StartLevelHandler* start = _startLevelHandler.get())
    start->StartLevel();
  else
    engine::Log::Warning("StartMenu: no start handler is set; the level cannot start");
}

void StartMenu::UpgradeUp(const std::string& placement, int levelUpgrade) {
  if (LevelEvents* level = _levelEvents.get()) level->FireUpgradeTaped(placement, levelUpgrade);
}

}  // namespace game

using game::StartMenu;
ENGINE_REGISTER_COMPONENT(StartMenu)
