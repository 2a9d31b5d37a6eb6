#pragma once
// The animated model of a giant. Its attack animation raises two events: the wind-up
// (StartAttack, nothing to do) and the blow (Attack), which hits the enemy and ends this
// giant's attack, so the two take turns.
#include <engine/anim/AnimatorHash.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class Gigant;

class GigantAnimation final : public engine::Component {
  ENGINE_TYPE(GigantAnimation)
 public:
  static constexpr const char* AttackGo = "Attack";
  static constexpr const char* HitGo = "Hit";

  void OnCreated() override;

  void StartAnimationAttack();
  void Hit();
  /// Animation event: the wind-up of the attack.
  void StartAttack() {}
  /// Animation event: the blow.
  void Attack();

  Gigant* Owner() const { return _gigant.get(); }

 private:
  static constexpr int AttackId = engine::AnimatorStringToHash(AttackGo);
  static constexpr int HitId = engine::AnimatorStringToHash(HitGo);

  engine::Ref<Gigant> _gigant;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
