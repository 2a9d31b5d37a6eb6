#pragma once
// The sound of an explosion: a copy of the audio template is spawned where the prop
// stands and plays the clip on its own, so the sound plays out after the prop is gone;
// the copy removes itself a second after the clip ends.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class IExploadeable;

class ExplodeableAudio final : public engine::Component {
  ENGINE_TYPE(ExplodeableAudio)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnExploding();

  engine::AssetRef<engine::AudioClip> _clip;
  engine::AssetRef<engine::AudioMixerGroup> _group;
  engine::AssetRef<engine::Template> _audioTemplate;
  engine::Ref<IExploadeable> _explodeable;
};

}  // namespace game
