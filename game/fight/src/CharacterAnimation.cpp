/*
 * Turns the events of the Character on the same object into animator parameters and into a
 * vertical movement that sinks the body on a stun and raises it on a revive. It also follows the
 * enemy's stun and revive to keep "IsFinishAttack" in step. The enemy comes from Init and the
 * animator from SetAnimator, in either order and more than once; an animator call made before one
 * is set does nothing.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterAnimation.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/tween/TransformTweens.h>

namespace game {
namespace {

constexpr std::string_view AttackParam = "Attack";
constexpr std::string_view PowerAttackParam = "PowerAttack";
constexpr std::string_view HitParam = "Hit";
constexpr std::string_view HealthParam = "Health";
constexpr std::string_view IsFinishAttackParam = "IsFinishAttack";

}  // namespace

void CharacterAnimation::Fields(engine::FieldVisitor& f) {
  f("_fallHeightAtStun", _fallHeightAtStun)("_fallDuration", _fallDuration);
}

void CharacterAnimation::OnCreated() {
  _character = GetComponent<Character>();
  OnAwake();
}

void CharacterAnimation::OnEnabled() {
  if (Character* c = _character.get()) {
    c->Hit.Subscribe(this, &CharacterAnimation::OnHit);
    c->Stunned.Subscribe(this, &CharacterAnimation::OnStunned);
    c->Revived.Subscribe(this, &CharacterAnimation::OnRevived);
  }
  // An enemy given before a disable is followed again, or "IsFinishAttack" would go stale.
  ListenToEnemy(true);
  Enable();
}

void CharacterAnimation::OnDisabled() {
  if (Character* c = _character.get()) {
    c->Hit.Unsubscribe(this, &CharacterAnimation::OnHit);
    c->Stunned.Unsubscribe(this, &CharacterAnimation::OnStunned);
    c->Revived.Unsubscribe(this, &CharacterAnimation::OnRevived);
  }
  ListenToEnemy(false);
  Disable();
}

void CharacterAnimation::Init(Character* enemy) {
  // The old enemy is dropped before _enemy changes, or its later stuns would still switch this
  // fighter's finish flag.
  ListenToEnemy(false);
  _enemy = enemy;
  ListenToEnemy(true);
}

void CharacterAnimation::ListenToEnemy(bool on) {
  Character* e = _enemy.get();
  if (!e) return;
  if (on) {
    e->Stunned.Subscribe(this, &CharacterAnimation::OnEnemyStunned);
    e->Revived.Subscribe(this, &CharacterAnimation::OnEnemyRevived);
  } else {
    e->Stunned.Unsubscribe(this, &CharacterAnimation::OnEnemyStunned);
    e->Revived.Unsubscribe(this, &CharacterAnimation::OnEnemyRevived);
  }
}

void CharacterAnimation::PlayAttack() {
  if (auto* a = _animator.get()) a->SetTrigger(AttackParam);
}

void CharacterAnimation::PlayPowerAttack() {
  if (auto* a = _animator.get()) a->SetTrigger(PowerAttackParam);
}

void CharacterAnimation::SetAnimator(engine::Animator* animator) {
  _animator = animator;
  // Runs after the assignment because it writes to _animator. A newly set animator gets the
  // current health at once instead of waiting for the next hit.
  SetAnimatorHealth();
}

void CharacterAnimation::SetAnimatorHealth() {
  auto* a = _animator.get();
  Character* c = _character.get();
  if (a && c) a->SetInteger(HealthParam, c->Health());
}

void CharacterAnimation::OnHit(int) {
  // Character::TakeDamage lowers the health before it raises Hit, so this reads the new value. It
  // goes in ahead of the trigger, so both reach the animator in that order.
  SetAnimatorHealth();
  if (auto* a = _animator.get()) a->SetTrigger(HitParam);
}

void CharacterAnimation::OnStunned() {
  Character* c = _character.get();
  if (!c) return;
  engine::Transform* t = c->transform();
  // The height is taken only when the body is not already sunk, or a repeated stun would measure
  // from the lowered body. Standing at 2 with a fall height of 1.5, the target stays at 0.5 rather
  // than dropping to -1.
  if (!_sunk) _standingY = t->position().y;
  _sunk = true;
  _fall.Kill();
  _fall = engine::TransformTweens::MoveAxis(t, engine::TransformTweens::Axis::Y, _standingY - _fallHeightAtStun,
                                            _fallDuration);
}

void CharacterAnimation::OnRevived() {
  Character* c = _character.get();
  // Only a fighter that sank rises: a revive of a standing one must not lift it into the air.
  if (!c || !_sunk) return;
  _sunk = false;
  // Ends a fall still under way, or two tweens would write the same axis.
  _fall.Kill();
  _fall = engine::TransformTweens::MoveAxis(c->transform(), engine::TransformTweens::Axis::Y, _standingY,
                                            _fallDuration);
}

// Character::Attack picks the finishing blow once the enemy's health is 0 or less, the level at
// which Stunned is raised. The flag is a bool, not a trigger, so it holds until the enemy revives.
void CharacterAnimation::OnEnemyStunned() {
  if (auto* a = _animator.get()) a->SetBool(IsFinishAttackParam, true);
}

void CharacterAnimation::OnEnemyRevived() {
  if (auto* a = _animator.get()) a->SetBool(IsFinishAttackParam, false);
}

}  // namespace game

using game::CharacterAnimation;
ENGINE_REGISTER_COMPONENT(CharacterAnimation)
