#include <game/world/ExplodeableAudio.h>
#include <game/world/IExploadeable.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

namespace game {

namespace {
engine::Routine RemoveAfter(engine::Ref<engine::GameObject> copy, float seconds) {
  co_await engine::Seconds(seconds);
  if (engine::GameObject* o = copy.get()) engine::Destroy(o);
}
}  // namespace

void ExplodeableAudio::Fields(engine::FieldVisitor& f) {
  f("_clip", _clip)("_group", _group)("_audioTemplate", _audioTemplate);
}

void ExplodeableAudio::OnCreated() { _explodeable = GetComponent<IExploadeable>(); }

void ExplodeableAudio::OnEnabled() {
  if (IExploadeable* e = _explodeable.get()) e->ExplodingEvent().Subscribe(this, &ExplodeableAudio::OnExploding);
}

void ExplodeableAudio::OnDisabled() {
  if (IExploadeable* e = _explodeable.get()) e->ExplodingEvent().Unsubscribe(this, &ExplodeableAudio::OnExploding);
}

void ExplodeableAudio::OnExploding() {
  if (!_audioTemplate) return;
  engine::GameObject* copy = engine::Instantiate(_audioTemplate.get());
  if (!copy) return;
  copy->transform()->SetPositionAndRotation(transform()->position(), engine::Quaternion::identity());
  engine::AudioClip* clip = _clip.get();
  // The copy times its own removal, so it goes even if the prop's object is switched off first.
  const float lifetime = (clip ? clip->length() : 0.0f) + 1.0f;
  copy->transform()->StartRoutine(RemoveAfter(engine::Ref<engine::GameObject>(copy), lifetime));
  auto* source = copy->GetComponentInChildren<engine::AudioSource>();
  if (!source) return;
  source->SetClip(clip);
  source->SetOutputAudioMixerGroup(_group.get());
  source->Play();
}

}  // namespace game

using game::ExplodeableAudio;
ENGINE_REGISTER_COMPONENT(ExplodeableAudio)
