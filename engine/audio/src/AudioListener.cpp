/*
 * Keeps an enabled listener in the audio system's list and passes the global pause and master
 * volume on to that system. The setters make the system if the world has none yet, while the
 * getters only look for one and otherwise report not paused and full volume.
 */
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSystem.h>

using engine::AudioListener;
ENGINE_REGISTER_COMPONENT(AudioListener)

namespace engine {

AudioListener::AudioListener() = default;
AudioListener::~AudioListener() = default;

void AudioListener::OnEnabled() { AudioSystem::Get().AddListener(this); }

void AudioListener::OnDisabled() {
  // Only looked up, not made: a system that does not exist has no listener to remove.
  if (auto* s = World::Current() ? World::Current()->FindExtension<AudioSystem>() : nullptr) s->RemoveListener(this);
}

void AudioListener::SetPause(bool paused) {
  if (World::Current()) AudioSystem::Get().SetPause(paused);
}

bool AudioListener::pause() {
  auto* s = World::Current() ? World::Current()->FindExtension<AudioSystem>() : nullptr;
  return s && s->paused();
}

void AudioListener::SetVolume(float volume) {
  if (World::Current()) AudioSystem::Get().SetMasterVolume(volume);
}

float AudioListener::volume() {
  auto* s = World::Current() ? World::Current()->FindExtension<AudioSystem>() : nullptr;
  return s ? s->masterVolume() : 1.0f;
}

}  // namespace engine
