/*
 * Plays the child particle systems one at a time in random order, with a random pause after each.
 * The routine uses up the list gathered on creation, so an effect is started at most once.
 */
#include <game/hud/WinConfetti.h>

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/UIParticles.h>

namespace game {

void WinConfetti::OnCreated() {
  _renderer = GetComponent<engine::UIParticles>();
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>()) _childParticles.emplace_back(p);
}

void WinConfetti::OnFirstFrame() {
  if (engine::UIParticles* r = _renderer.get()) r->RefreshParticles();
}

void WinConfetti::PlayConfettiEffect(float startDelay) { StartRoutine(PlayEffect(startDelay)); }

engine::Routine WinConfetti::PlayEffect(float startDelay) {
  co_await engine::Seconds(startDelay);
  while (!_childParticles.empty()) {
    const int last = static_cast<int>(_childParticles.size()) - 1;
    // The upper bound is exclusive: with three effects left, last is 2 and the pick is 0 to 2.
    const int pick = engine::Random::Range(0, last + 1);
    // Copied out before the erase, which destroys the list's own entry.
    engine::Ref<engine::ParticleSystem> effect = _childParticles[static_cast<size_t>(pick)];
    _childParticles.erase(_childParticles.begin() + pick);
    // Alone: the effects below it are list entries of their own.
    if (engine::ParticleSystem* p = effect.get()) p->Play(false);
    co_await engine::Seconds(engine::Random::Range(MinGap, MaxGap));
  }
}

}  // namespace game

using game::WinConfetti;
ENGINE_REGISTER_COMPONENT(WinConfetti)
