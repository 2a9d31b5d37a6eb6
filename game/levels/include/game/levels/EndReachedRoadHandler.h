#pragma once
// Turns the end of the road into what the level does next: a boss fight, a bonus
// win, or the arena stage.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace game {

enum class EndLevelType : int { Default = 0, Bonus = 1, IO = 2 };

class EndReachedRoadHandler final : public engine::Component {
  ENGINE_TYPE(EndReachedRoadHandler)

 public:
  engine::Event<EndReachedRoadHandler> FightStarted;
  /// The bonus finish: reaching the end is the win.
  engine::Event<EndReachedRoadHandler> LevelWon;
  engine::Event<EndReachedRoadHandler> IOPlatformStarted;

  bool isEndBonus() const { return _endLevelType == EndLevelType::Bonus; }
  EndLevelType endLevelType() const { return _endLevelType; }

  void OnEnabled() override;
  void OnDisabled() override;

  void Fields(engine::FieldVisitor& f) override { f("_endLevelType", _endLevelType)("_roadMovement", _roadMovement); }

 private:
  void OnEndReached();

  EndLevelType _endLevelType = EndLevelType::Default;
  engine::Ref<IRoadEndSource> _roadMovement;
};

}  // namespace game
