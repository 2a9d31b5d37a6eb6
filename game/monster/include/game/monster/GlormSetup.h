#pragma once
// Turns the fighter spawned into the monster container into the player's monster:
// wires it to the road mover, free movement, the boss, the level's coins and the
// container's state machine. Also starts the road mover on a spawned road. The level
// spawns the boss before the monster, so the boss is known by then.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class CharacterContainer;
class EndReachedRoadHandler;
class GlormContainer;
class GlormMovement;
class IBossPush;
class ILevelMoney;
class IRoadContainer;
class IRoadMover;

class GlormSetup final : public engine::Component {
  ENGINE_TYPE(GlormSetup)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  Character* glorm() const { return _glorm.get(); }
  Character* boss() const { return _boss.get(); }

 private:
  void OnRoadInitialized();
  void OnBossInitialized(Character* boss);
  void OnGlormInitialized(Character* glorm);
  void SetupStateMachine(Character& glorm, bool withBoss);

  engine::Ref<ILevelMoney> _moneyOnLevel;
  engine::Ref<EndReachedRoadHandler> _endReachedRoadHandler;
  engine::Ref<IRoadMover> _roadMovement;
  engine::Ref<IRoadContainer> _roadContainer;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<GlormMovement> _glormMovement;
  engine::Ref<IBossPush> _bossPusher;
  engine::Ref<CharacterContainer> _bossContainer;
  engine::Ref<Character> _boss;
  engine::Ref<Character> _glorm;
};

}  // namespace game
