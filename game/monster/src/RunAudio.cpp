/*
 * Plays a footstep sound each time OnStep is called, which is registered with the engine by name.
 */
#include <game/monster/RunAudio.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/Random.h>

namespace game {

void RunAudio::Fields(engine::FieldVisitor& f) { f("_step", _step)("_audioSource", _audioSource); }

void RunAudio::OnStep() {
  engine::AudioSource* source = _audioSource.get();
  // A switched-off source would only warn: a hidden monster makes no steps.
  if (!source || !source->isActiveAndEnabled() || !_step) return;
  // A new random pitch for each step keeps the repeated clip from sounding identical.
  source->SetPitch(engine::Random::Range(MinPitch, MaxPitch));
  source->PlayOneShot(_step.get());
}

void RunAudio::EnableStep(bool on) {
  // Switching the source off also silences later steps, as OnStep checks it first.
  if (engine::AudioSource* source = _audioSource.get()) source->SetEnabled(on);
}

}  // namespace game

using game::RunAudio;
ENGINE_REGISTER_COMPONENT(RunAudio)
ENGINE_REGISTER_METHOD(RunAudio, OnStep)
