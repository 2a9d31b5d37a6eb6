#include <game/fight/Character.h>
#include <game/fight/CharacterAnimator.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>

namespace game {

void CharacterAnimator::Fields(engine::FieldVisitor& f) { f("_character", _character); }

void CharacterAnimator::OnCreated() { _animator = GetComponent<engine::Animator>(); }

engine::Animator* CharacterAnimator::Animator() {
  // Shapes that were never active have not been created yet, but their animator is
  // asked for when the monster turns into them.
  if (!_animator) _animator = GetComponent<engine::Animator>();
  return _animator.get();
}

void CharacterAnimator::StartAttack() {
  if (Character* c = _character.get()) c->StartAttack();
}

void CharacterAnimator::Attack() {
  Character* c = _character.get();
  if (!c) return;
  c->Attack();
  TryAttack.Raise();
}

}  // namespace game

using game::CharacterAnimator;
ENGINE_REGISTER_COMPONENT(CharacterAnimator)
ENGINE_REGISTER_METHOD(CharacterAnimator, StartAttack)
ENGINE_REGISTER_METHOD(CharacterAnimator, Attack)
