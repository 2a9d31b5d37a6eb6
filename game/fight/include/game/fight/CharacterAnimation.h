#pragma once
// Turns a fighter's events into animator parameters ("Attack", "PowerAttack",
// "Hit", "Health", "IsFinishAttack") and sinks the fighter when it is stunned.
// Base of the monster's and the boss's animation: they override the hooks.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/tween/Tween.h>

namespace engine {
class Animator;
}

namespace game {

class Character;

class CharacterAnimation : public engine::Component {
  ENGINE_TYPE(CharacterAnimation)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Follows the enemy's stun and revive (replaces an earlier enemy).
  void Init(Character* enemy);
  void PlayAttack();
  void PlayPowerAttack();
  /// The animator that receives the parameters; "Health" is refreshed at once.
  void SetAnimator(engine::Animator* animator);
  void SetAnimatorHealth();

  engine::Animator* animator() const { return _animator.get(); }
  Character* character() const { return _character.get(); }
  Character* enemy() const { return _enemy.get(); }

 protected:
  virtual void OnAwake() {}
  virtual void Enable() {}
  virtual void Disable() {}
  /// Rises back up after a stun.
  virtual void OnRevived();
  /// Clears "IsFinishAttack".
  virtual void OnEnemyRevived();

 private:
  void OnHit(int damage);
  void OnStunned();
  void OnEnemyStunned();
  void ListenToEnemy(bool on);

  float _fallHeightAtStun = 1;
  float _fallDuration = 0.5f;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<Character> _character;
  engine::Ref<Character> _enemy;
  engine::Tween _fall;
  // The height the fighter stood at before it sank, so a revive puts it back there
  // even when the sink was still running.
  float _standingY = 0;
  bool _sunk = false;
};

}  // namespace game
