#pragma once
// The arena's platform at the road's end: once every rival is eaten the monster stops and
// the level is won; a knocked-out monster stops too, and walks again once revived.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace game {

class IOEnemyContainer;
class LevelEvents;
class MovementSwitcher;

class EndPlatform final : public engine::Component, public IEndPlatform {
  ENGINE_TYPE(EndPlatform)
 public:
  engine::Event<EndPlatform> Won;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  engine::EventSink<>& won() override { return Won; }

 private:
  void OnAllBossDied();
  void OnGlormDied();
  void OnGlormRevived();

  engine::Ref<IOEnemyContainer> _ioEnemyContainer;
  engine::Ref<MovementSwitcher> _movementSwitcher;
  engine::Ref<LevelEvents> _levelEvents;
  bool _stoppedByDeath = false;
  bool _won = false;
};

}  // namespace game
