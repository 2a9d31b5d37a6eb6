#pragma once
// Drives a rival's animator: walking while the arena is on, the strike, and the death
// (the "Hit" clip). OnStep, Attack and StartAttack receive the clips' events and do nothing.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class LevelEvents;

class IOBossAnimation final : public engine::Component {
  ENGINE_TYPE(IOBossAnimation)
 public:
  static constexpr const char* IsMovingParam = "IsMoving";
  static constexpr const char* AttackTrigger = "Attack";
  static constexpr const char* HitTrigger = "Hit";

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void Move();
  void Stop();
  void Death();
  void PlayAttack();
  void OnStep() {}
  void Attack() {}
  void StartAttack() {}

 private:
  void SetMoving(bool on);

  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<engine::Animator> _selfAnimator;
};

}  // namespace game
