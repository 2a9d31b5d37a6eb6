#include <game/fight/Boss.h>
#include <game/fight/BossAnimation.h>
#include <game/fight/BossFight.h>
#include <game/levels/RoadContracts.h>

#include <engine/core/Fields.h>
#include <engine/core/Time.h>

namespace game {

void BossFight::Fields(engine::FieldVisitor& f) { f("_timeBetweenAttack", _timeBetweenAttack); }

void BossFight::OnCreated() {
  _boss = GetComponent<Boss>();
  _bossAnimation = GetComponent<BossAnimation>();
}

void BossFight::OnEnabled() { Listen(true); }

void BossFight::OnDisabled() { Listen(false); }

void BossFight::Init(IRoadEndSource* glormMovement, Character* enemy) {
  Listen(false);
  _glormMovement = glormMovement;
  _enemy = enemy;
  Listen(true);
}

void BossFight::Listen(bool on) {
  // Everything given by Init is followed again after a disable, so a re-enabled fight
  // does not go deaf.
  if (on && !isActiveAndEnabled()) return;
  IRoadEndSource* movement = _glormMovement.get();
  Character* enemy = _enemy.get();
  Boss* boss = _boss.get();
  if (on) {
    if (boss) boss->Stunned.Subscribe(this, &BossFight::StopAttacking);
    if (movement) movement->endReached().Subscribe(this, &BossFight::StartAttacking);
    if (enemy) {
      enemy->Revived.Subscribe(this, &BossFight::StartAttacking);
      enemy->Stunned.Subscribe(this, &BossFight::StopAttacking);
    }
  } else {
    if (boss) boss->Stunned.Unsubscribe(this, &BossFight::StopAttacking);
    if (movement) movement->endReached().Unsubscribe(this, &BossFight::StartAttacking);
    if (enemy) {
      enemy->Revived.Unsubscribe(this, &BossFight::StartAttacking);
      enemy->Stunned.Unsubscribe(this, &BossFight::StopAttacking);
    }
  }
}

void BossFight::StartAttacking() {
  // A knocked-out boss never takes the fight up again, even when the monster is revived.
  if (const Boss* boss = _boss.get(); boss && boss->IsStunned()) return;
  _canAttack = true;
}

void BossFight::StopAttacking() { _canAttack = false; }

void BossFight::OnFrame() {
  if (!_canAttack) return;
  // Not reset when the strikes pause: after a revive the next one comes after the rest
  // of the interval.
  _elapsedTime += engine::Time::deltaTime();
  if (_elapsedTime < _timeBetweenAttack) return;
  _elapsedTime = 0;
  if (BossAnimation* animation = _bossAnimation.get()) animation->PlayAttack();
}

}  // namespace game

using game::BossFight;
ENGINE_REGISTER_COMPONENT(BossFight)
