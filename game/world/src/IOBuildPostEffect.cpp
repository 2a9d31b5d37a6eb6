/*
 * Keeps particles and objects off from construction until TogglePostEffect turns them on, each
 * group by its own flag.
 */
#include <game/world/IOBuildPostEffect.h>

#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>

namespace game {

IOBuildPostEffect::IOBuildPostEffect(std::vector<engine::Ref<engine::ParticleSystem>> particles,
                                     std::vector<engine::Ref<engine::GameObject>> objects)
    : _postParticles(std::move(particles)), _postObjects(std::move(objects)) {
  TogglePostEffect(false, false);
}

void IOBuildPostEffect::TogglePostEffect(bool particleActive, bool objectActive) {
  // Empty references in either list are skipped, so a missing object does not stop the rest from
  // being switched.
  for (auto& o : _postObjects)
    if (engine::GameObject* go = o.get()) go->SetActive(objectActive);
  for (auto& p : _postParticles) {
    engine::ParticleSystem* ps = p.get();
    if (!ps) continue;
    if (particleActive) ps->Play();
    else ps->Stop();
  }
}

}  // namespace game
