/*
 * Connects the boss's animation to the animator of the model below it on the first frame, and
 * fires one more trigger when the enemy is revived.
 */
#include <game/fight/BossAnimation.h>
#include <game/fight/CharacterAnimator.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {
namespace {

constexpr std::string_view EnemyRevivedParam = "EnemyRevived";

}  // namespace

void BossAnimation::OnFirstFrame() {
  _characterAnimator = GetComponentInChildren<CharacterAnimator>();
  CharacterAnimator* model = _characterAnimator.get();
  if (!model) {
    engine::Log::Warning(gameObject()->path() + ": BossAnimation found no CharacterAnimator below the boss");
    return;
  }
  SetAnimator(model->Animator());
}

void BossAnimation::OnEnemyRevived() {
  CharacterAnimation::OnEnemyRevived();
  // Without a model no animator was handed over above, so the trigger is skipped.
  if (engine::Animator* a = animator()) a->SetTrigger(EnemyRevivedParam);
}

}  // namespace game

using game::BossAnimation;
ENGINE_REGISTER_COMPONENT(BossAnimation)
