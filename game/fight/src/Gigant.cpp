/*
 * One side of a duel that keeps itself going: taking damage plays the hit and starts an attack in
 * return. The animation side lands that attack on the enemy.
 */
#include <game/fight/Gigant.h>
#include <game/fight/GigantAnimation.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace game {

void Gigant::OnCreated() {
  _gigantAnimator = GetComponentInChildren<GigantAnimation>(true);
  _startPosition = transform()->position();
  _startRotation = transform()->rotation();
}

// Puts the start pose back late in each frame, undoing any movement made earlier in it.
void Gigant::OnLateFrame() { transform()->SetPositionAndRotation(_startPosition, _startRotation); }

void Gigant::StartAttack() {
  if (GigantAnimation* animation = _gigantAnimator.get()) animation->StartAnimationAttack();
}

void Gigant::DamageEnemy() {
  if (Gigant* enemy = _enemy.get()) enemy->TakeDamage();
}

void Gigant::TakeDamage() {
  GigantAnimation* animation = _gigantAnimator.get();
  if (!animation) return;
  animation->Hit();
  animation->StartAnimationAttack();
}

}  // namespace game

using game::Gigant;
ENGINE_REGISTER_COMPONENT(Gigant)
