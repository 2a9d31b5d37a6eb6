/*
 * Turns a rival's state into parameters of the Animator on the same object. Walking is a bool, set
 * when the platform starts and cleared when the monster dies; IOBossMovement also switches it
 * between buildings. Attack and death are triggers, fired on top of whatever the walking bool
 * says. Without an Animator the calls do nothing.
 */
#include <game/arena/IOBossAnimation.h>

#include <engine/anim/Animator.h>
#include <engine/core/World.h>
#include <game/levels/LevelEvents.h>

namespace game {

void IOBossAnimation::OnCreated() {
  _levelEvents = engine::FindObjectOfType<LevelEvents>();
  _selfAnimator = GetComponent<engine::Animator>();
}

void IOBossAnimation::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) {
    e->IOPlatformStarted.Subscribe(this, &IOBossAnimation::Move);
    e->GlormDied.Subscribe(this, &IOBossAnimation::Stop);
  }
}

void IOBossAnimation::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) {
    e->IOPlatformStarted.Unsubscribe(this, &IOBossAnimation::Move);
    e->GlormDied.Unsubscribe(this, &IOBossAnimation::Stop);
  }
}

void IOBossAnimation::SetMoving(bool on) {
  if (engine::Animator* a = _selfAnimator.get()) a->SetBool(IsMovingParam, on);
}

void IOBossAnimation::Move() { SetMoving(true); }
void IOBossAnimation::Stop() { SetMoving(false); }

void IOBossAnimation::Death() {
  // Death uses the hit trigger and leaves the walking bool as it was.
  if (engine::Animator* a = _selfAnimator.get()) a->SetTrigger(HitTrigger);
}

void IOBossAnimation::PlayAttack() {
  if (engine::Animator* a = _selfAnimator.get()) a->SetTrigger(AttackTrigger);
}

}  // namespace game

using game::IOBossAnimation;
ENGINE_REGISTER_COMPONENT(IOBossAnimation)
ENGINE_REGISTER_METHOD(IOBossAnimation, OnStep)
ENGINE_REGISTER_METHOD(IOBossAnimation, Attack)
ENGINE_REGISTER_METHOD(IOBossAnimation, StartAttack)
