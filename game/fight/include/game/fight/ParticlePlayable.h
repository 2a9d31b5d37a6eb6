#pragma once
// An engine particle effect behind the game's playable reference. Every Play starts a
// fresh cycle, so a burst shows on each hit even while the last one still emits.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/fight/IPlayable.h>

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticlePlayable final : public engine::Component, public IPlayable {
  ENGINE_TYPE(ParticlePlayable)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Without a system set, takes the one on its own object.
  void OnCreated() override;

  void Play() override;
  void Stop() override;
  bool IsPlaying() const override;
  engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
};

}  // namespace game
