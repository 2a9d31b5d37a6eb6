#pragma once
// Sets up the boss fight once both fighters are spawned, in whichever order their
// containers announce them: the boss and its animation get the monster as their enemy,
// the boss's rhythm listens to the monster's road movement, and the pusher gets the
// boss's ragdoll.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BossContainer;
class BossPusher;
class Character;
class CharacterContainer;
class IRoadEndSource;

class BossSetup final : public engine::Component {
  ENGINE_TYPE(BossSetup)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  Character* boss() const { return _boss.get(); }
  Character* glorm() const { return _glorm.get(); }

 private:
  void OnBossInitialized(Character* boss);
  void OnGlormInitialized(Character* glorm);
  void SetupFight();

  engine::Ref<BossContainer> _bossContainer;
  engine::Ref<CharacterContainer> _glormContainer;
  engine::Ref<IRoadEndSource> _glormMovement;
  engine::Ref<BossPusher> _bossPusher;
  engine::Ref<Character> _boss;
  engine::Ref<Character> _glorm;
};

}  // namespace game
