#pragma once
// The footstep of one body shape: the run cycle's animation event OnStep plays the step
// clip at a slightly random pitch. Switched off with the shape's visibility (teleports).
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/monster/IRunAudio.h>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class RunAudio final : public engine::Component, public IRunAudio {
  ENGINE_TYPE(RunAudio)
 public:
  static constexpr float MinPitch = 0.9f;
  static constexpr float MaxPitch = 1.1f;

  void Fields(engine::FieldVisitor& f) override;

  /// Does nothing without a source, or while the source is switched off.
  void OnStep();
  /// Switches the source on or off.
  void EnableStep(bool on) override;

 private:
  engine::AssetRef<engine::AudioClip> _step;
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
