#pragma once
// The after-explosion look of an explodeable (smoke, fire, a crater): objects shown and
// particle systems played once it has gone off. Building it switches everything off, so
// the intact prop shows none of it.
#include <engine/core/Object.h>

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class IOBuildPostEffect {
 public:
  IOBuildPostEffect(std::vector<engine::Ref<engine::ParticleSystem>> particles,
                    std::vector<engine::Ref<engine::GameObject>> objects);

  void PostEffectOn() { TogglePostEffect(true, true); }
  void PostEffectOff() { TogglePostEffect(false, false); }
  /// Objects first, then particles (played or stopped), each in array order; empty entries are skipped.
  void TogglePostEffect(bool particleActive, bool objectActive);

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _postParticles;
  std::vector<engine::Ref<engine::GameObject>> _postObjects;
};

}  // namespace game
