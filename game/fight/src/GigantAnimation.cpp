/*
 * Drives a Gigant's animator and lands its blow on the enemy when Attack is called.
 */
#include <game/fight/Gigant.h>
#include <game/fight/GigantAnimation.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>

namespace game {

void GigantAnimation::OnCreated() {
  _gigant = GetComponentInParent<Gigant>(true);
  _animator = GetComponent<engine::Animator>();
}

void GigantAnimation::StartAnimationAttack() {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(AttackId, true);
}

void GigantAnimation::Hit() {
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(HitId);
}

// The enemy's TakeDamage starts its own attack, and clearing the flag afterwards ends this one, so
// the turn passes over. The flag is cleared even when there is no enemy.
void GigantAnimation::Attack() {
  Gigant* gigant = _gigant.get();
  if (Gigant* enemy = gigant ? gigant->Enemy() : nullptr) enemy->TakeDamage();
  if (engine::Animator* animator = _animator.get()) animator->SetBool(AttackId, false);
}

}  // namespace game

using game::GigantAnimation;
ENGINE_REGISTER_COMPONENT(GigantAnimation)
ENGINE_REGISTER_METHOD(GigantAnimation, StartAttack)
ENGINE_REGISTER_METHOD(GigantAnimation, Attack)
