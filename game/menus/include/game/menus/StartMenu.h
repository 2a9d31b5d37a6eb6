#pragma once
// The level's start screen: the run starts as a pointer goes down on it. Between levels it
// shows the upgrade buttons (after two paid wins) or the tutorial hand (after the first).
#include <engine/core/TypeRegistry.h>
#include <engine/ui/PointerEvents.h>
#include <game/levels/EconomyContracts.h>
#include <game/menus/BaseMenu.h>

#include <string>
#include <vector>

namespace game {

class LevelEvents;
class LevelInitializer;
class StartLevelHandler;

class StartMenu final : public BaseMenu, public engine::IPointerDownHandler, public IUpgradeTapReporter {
  ENGINE_TYPE(StartMenu)

 public:
  /// Wins paid out so far (written by the win menu).
  static constexpr const char* Counter = "CounterHelper";

  /// Called by an upgrade button when an upgrade is bought with coins.
  void UpgradeUp(const std::string& placement, int levelUpgrade) override;
  int helperCounter() const { return _helperCounter; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

 private:
  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<StartLevelHandler> _startLevelHandler;
  engine::Ref<LevelInitializer> _levelInitializer;
  std::vector<engine::Ref<engine::GameObject>> _buttonsUpgrade;
  engine::Ref<engine::GameObject> _tutorialHand;
  int _helperCounter = 0;
};

}  // namespace game
