#pragma once
// The boss's animation: the fighter's parameters on the animator of the boss's model,
// plus "EnemyRevived" when the monster gets up again.
#include <engine/core/TypeRegistry.h>
#include <game/fight/CharacterAnimation.h>

namespace game {

class CharacterAnimator;

class BossAnimation final : public CharacterAnimation {
  ENGINE_TYPE(BossAnimation)
 public:
  /// The model's animator is found here, once the spawned boss is in place.
  void OnFirstFrame() override;

 protected:
  void OnEnemyRevived() override;

 private:
  engine::Ref<CharacterAnimator> _characterAnimator;
};

}  // namespace game
