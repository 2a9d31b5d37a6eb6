#pragma once
// The boss's side of the fight: from the monster's arrival at the road's end it strikes
// every _timeBetweenAttack seconds, pauses while the monster is down and resumes when it
// is revived, and stops for good once the boss itself is stunned. A strike sets the
// "Attack" trigger; the blow lands when the attack clip calls its CharacterAnimator.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Boss;
class BossAnimation;
class Character;
class IRoadEndSource;

class BossFight final : public engine::Component {
  ENGINE_TYPE(BossFight)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  /// The monster's road movement (its end starts the strikes) and the monster.
  void Init(IRoadEndSource* glormMovement, Character* enemy);

  bool CanAttack() const { return _canAttack; }
  float TimeBetweenAttack() const { return _timeBetweenAttack; }

 private:
  void StartAttacking();
  void StopAttacking();
  void Listen(bool on);

  float _timeBetweenAttack = 1.5f;
  engine::Ref<Boss> _boss;
  engine::Ref<BossAnimation> _bossAnimation;
  engine::Ref<IRoadEndSource> _glormMovement;
  engine::Ref<Character> _enemy;
  float _elapsedTime = 0;
  bool _canAttack = false;
};

}  // namespace game
