/*
 * Plays an audio source's clip on demand, each time at a random pitch when a variation is set. The
 * source is the wired one or, failing that, one found on the same object at creation; without any,
 * playing and stopping do nothing.
 */
#include <game/fight/AudioPlayable.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>

namespace game {

void AudioPlayable::Fields(engine::FieldVisitor& f) {
  f("_audioSource", _audioSource)("_pitchVariation", _pitchVariation);
}

void AudioPlayable::OnCreated() {
  if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
}

void AudioPlayable::Play() {
  engine::AudioSource* source = _audioSource.get();
  // A switched-off source would only warn: a hidden fighter or a spent pick-up is silent.
  if (!source || !source->isActiveAndEnabled() || !source->clip()) return;
  // A variation of 0.1 gives a pitch between 0.9 and 1.1; at zero the source keeps its own pitch.
  if (_pitchVariation > 0) source->SetPitch(engine::Random::Range(1 - _pitchVariation, 1 + _pitchVariation));
  source->PlayOneShot(source->clip());
}

void AudioPlayable::Stop() {
  if (engine::AudioSource* source = _audioSource.get()) source->Stop();
}

bool AudioPlayable::IsPlaying() const {
  const engine::AudioSource* source = _audioSource.get();
  return source && source->isPlaying();
}

}  // namespace game

using game::AudioPlayable;
ENGINE_REGISTER_COMPONENT(AudioPlayable)
