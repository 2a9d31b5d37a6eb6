#include <game/world/ExplodeableAudio.h>
#include <game/world/IExploadeable.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TemplatePool.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

namespace game {

void ExplodeableAudio::Fields(engine::FieldVisitor& f) {
  f("_clip", _clip)("_group", _group)("_audioTemplate", _audioTemplate);
}

void ExplodeableAudio::OnCreated() {
  _explodeable = GetComponent<IExploadeable>();
  // Smashes come in runs; a few sounds ready beforehand keep the run's frames from building any.
  engine::TemplatePool::Get().Reserve(_audioTemplate.get(), 4);
}

void ExplodeableAudio::OnEnabled() {
  if (IExploadeable* e = _explodeable.get()) e->ExplodingEvent().Subscribe(this, &ExplodeableAudio::OnExploding);
}

void ExplodeableAudio::OnDisabled() {
  if (IExploadeable* e = _explodeable.get()) e->ExplodingEvent().Unsubscribe(this, &ExplodeableAudio::OnExploding);
}

void ExplodeableAudio::OnExploding() {
  if (!_audioTemplate) return;
  engine::AudioClip* clip = _clip.get();
  // The copy is the pool's, not the prop's: it plays on even if the prop is switched off,
  // and the next smash takes it again once the clip is over.
  const float lifetime = (clip ? clip->length() : 0.0f) + 0.1f;
  engine::GameObject* copy = engine::TemplatePool::Get().Take(_audioTemplate.get(), transform()->position(), lifetime);
  if (!copy) return;
  auto* source = copy->GetComponentInChildren<engine::AudioSource>();
  if (!source) return;
  source->SetClip(clip);
  source->SetOutputAudioMixerGroup(_group.get());
  source->Play();
}

}  // namespace game

using game::ExplodeableAudio;
ENGINE_REGISTER_COMPONENT(ExplodeableAudio)
