/*
 * Plays a separate particle for an attack, a finishing blow and a stun of the Character on the
 * same object. The Character is looked up once on creation, and its events are followed only
 * between enable and disable.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterEffects.h>
#include <game/fight/IPlayable.h>

#include <engine/core/Fields.h>

namespace game {
namespace {

// An effect left unset in the scene is skipped, so a fighter may have just some of the three.
void PlayIfSet(const engine::Ref<IPlayable>& p) {
  if (IPlayable* x = p.get()) x->Play();
}

}  // namespace

void CharacterEffects::Fields(engine::FieldVisitor& f) {
  f("_attackParticle", _attackParticle)("_finishAttackParticle", _finishAttackParticle)("_stunParticle",
                                                                                         _stunParticle);
}

void CharacterEffects::OnCreated() { _character = GetComponent<Character>(); }

void CharacterEffects::OnEnabled() {
  if (Character* c = _character.get()) {
    // Character::StartAttack raises Attacked as well as Character::Attack, so this particle can
    // play at the start of a swing and again at the blow.
    c->Attacked.Subscribe(this, &CharacterEffects::OnAttacked);
    c->FinishAttacked.Subscribe(this, &CharacterEffects::OnFinishAttacked);
    c->Stunned.Subscribe(this, &CharacterEffects::OnStunned);
  }
}

void CharacterEffects::OnDisabled() {
  if (Character* c = _character.get()) {
    c->Attacked.Unsubscribe(this, &CharacterEffects::OnAttacked);
    c->FinishAttacked.Unsubscribe(this, &CharacterEffects::OnFinishAttacked);
    c->Stunned.Unsubscribe(this, &CharacterEffects::OnStunned);
  }
}

void CharacterEffects::OnAttacked() { PlayIfSet(_attackParticle); }
void CharacterEffects::OnFinishAttacked() { PlayIfSet(_finishAttackParticle); }
void CharacterEffects::OnStunned() { PlayIfSet(_stunParticle); }

}  // namespace game

using game::CharacterEffects;
ENGINE_REGISTER_COMPONENT(CharacterEffects)
