/*
 * Plays one sound source for both the ordinary and the finishing blow of the Character on the same
 * object, while this component is enabled.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterAudio.h>
#include <game/fight/IPlayable.h>

#include <engine/core/Fields.h>

namespace game {

void CharacterAudio::Fields(engine::FieldVisitor& f) { f("_audioSource", _audioSource); }

void CharacterAudio::OnCreated() { _character = GetComponent<Character>(); }

void CharacterAudio::OnEnabled() {
  if (Character* c = _character.get()) {
    // Character::Attack raises at most one of these two events per call, so a strike asks for one
    // sound.
    c->Attacked.Subscribe(this, &CharacterAudio::PlaySound);
    c->FinishAttacked.Subscribe(this, &CharacterAudio::PlaySound);
  }
}

void CharacterAudio::OnDisabled() {
  if (Character* c = _character.get()) {
    c->Attacked.Unsubscribe(this, &CharacterAudio::PlaySound);
    c->FinishAttacked.Unsubscribe(this, &CharacterAudio::PlaySound);
  }
}

void CharacterAudio::PlaySound() {
  if (IPlayable* s = _audioSource.get()) s->Play();
}

}  // namespace game

using game::CharacterAudio;
ENGINE_REGISTER_COMPONENT(CharacterAudio)
