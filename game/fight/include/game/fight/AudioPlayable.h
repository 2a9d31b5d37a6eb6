#pragma once
// An engine audio source behind the game's playable reference. Each Play is a one-shot of
// the source's clip, so blows in quick succession overlap instead of cutting each other
// off; the pitch varies a little so repeats do not sound mechanical.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/fight/IPlayable.h>

namespace engine {
class AudioSource;
}

namespace game {

class AudioPlayable final : public engine::Component, public IPlayable {
  ENGINE_TYPE(AudioPlayable)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Without a source set, takes the one on its own object.
  void OnCreated() override;

  /// Does nothing without a source or clip, or while the source is switched off.
  void Play() override;
  void Stop() override;
  bool IsPlaying() const override;
  engine::AudioSource* audioSource() const { return _audioSource.get(); }

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  /// Each play picks a pitch in 1 ± this (0: always the clip's own).
  float _pitchVariation = 0.05f;
};

}  // namespace game
