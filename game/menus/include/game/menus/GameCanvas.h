#pragma once
// The in-level canvas: switches between the start menu, the run panel, the fight panel and
// the end-platform panel as the level hub reports the level's course.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BaseMenu;
class EndPlatformMenu;
class LevelEvents;
class StartMenu;

class GameCanvas final : public engine::Component {
  ENGINE_TYPE(GameCanvas)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelStarted();
  void OnFightStarted();
  void OnFightEnded();
  void OnLevelOver();
  void OnGlormRevived();
  void OnIOPlatformStarted();
  void DeactivateRunMenu();
  void SetFinishHim(bool shown);

  engine::Ref<LevelEvents> _level;
  engine::Ref<StartMenu> _startMenu;
  engine::Ref<BaseMenu> _runMenu;
  /// A FightMenu (a BaseMenu with the finish-him prompt).
  engine::Ref<BaseMenu> _fightMenu;
  engine::Ref<EndPlatformMenu> _endPlatformMenu;
};

}  // namespace game
