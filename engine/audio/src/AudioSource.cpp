/*
 * Plays clips by asking the shared audio system for voices, and remembers the voice number of its
 * last Play. One-shots are not remembered, so time and SetTime concern the main sound only,
 * whereas Stop, Pause and UnPause reach each voice the source owns. The system sets the number
 * back to -1 when the main voice ends.
 */
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/Fields.h>
#include <engine/platform/Log.h>

#include <algorithm>

using engine::AudioSource;
ENGINE_REGISTER_COMPONENT(AudioSource)

namespace engine {
namespace {
// Disabling runs during world teardown too: never make the audio system just to stop nothing.
AudioSystem* Existing() { return World::Current() ? World::Current()->FindExtension<AudioSystem>() : nullptr; }
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Fields(FieldVisitor& f) {
  f("_clip", _clip)("_output", _output)("_volume", _volume)("_pitch", _pitch)("_loop", _loop)(
      "_playOnAwake", _playOnAwake)("_mute", _mute)("_spatialBlend", _spatialBlend)("_minDistance", _minDistance)(
      "_maxDistance", _maxDistance);
}

void AudioSource::OnEnabled() {
  if (_playOnAwake && clip()) Play();
}

void AudioSource::OnDisabled() {
  // Voices point back to their source with a bare pointer, so they have to end before the source
  // can go away.
  if (AudioSystem* s = Existing()) s->StopVoicesOf(this);
  _voice = -1;
  _paused = false;
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }
// Zero and negative pitches are raised to 0.01, so a sound with a pitch set here still moves
// towards its end.
void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, 0.01f, 8.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // The minimum is settled first because the maximum is held against it: 5 and 2 become 5 and 5.
  _minDistance = std::max(minDistance, 0.01f);
  _maxDistance = std::max(maxDistance, _minDistance);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + (gameObject() ? gameObject()->path() : std::string()) +
                 "': Play while disabled does nothing");
    return;
  }
  // Play on a paused sound goes on from where it stood. The voice is checked too, since Pause sets
  // the flag even when nothing is playing.
  if (_paused && _voice >= 0) {
    UnPause();
    return;
  }
  AudioSystem& s = AudioSystem::Get();
  // Only the main sound is replaced; one-shots of this source play on. With no main sound the
  // number is -1, which StopVoice ignores.
  s.StopVoice(_voice);
  _paused = false;
  _voice = s.StartVoice(this, clip(), 1.0f, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + (gameObject() ? gameObject()->path() : std::string()) +
                 "': PlayOneShot while disabled does nothing");
    return;
  }
  // The voice number is not kept, so one-shots can overlap and a later Play does not cut them.
  AudioSystem::Get().StartVoice(this, oneShot, std::max(volumeScale, 0.0f), true);
}

void AudioSource::Stop() {
  if (AudioSystem* s = Existing()) s->StopVoicesOf(this);
  _voice = -1;
  _paused = false;
}

void AudioSource::Pause() {
  _paused = true;
  if (AudioSystem* s = Existing()) s->PauseVoicesOf(this, true);
}

void AudioSource::UnPause() {
  _paused = false;
  if (AudioSystem* s = Existing()) s->PauseVoicesOf(this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = Existing();
  return s && s->IsPlaying(this);
}

float AudioSource::time() const {
  AudioSystem* s = Existing();
  // A voice of -1 reads as 0 seconds, and SetTime on it does nothing.
  return s ? s->VoiceTime(_voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* s = Existing()) s->SetVoiceTime(_voice, seconds);
}

}  // namespace engine
