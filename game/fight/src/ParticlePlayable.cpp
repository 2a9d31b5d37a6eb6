#include <game/fight/ParticlePlayable.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>

namespace game {

void ParticlePlayable::Fields(engine::FieldVisitor& f) { f("_particleSystem", _particleSystem); }

void ParticlePlayable::OnCreated() {
  if (!_particleSystem) _particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticlePlayable::Play() {
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps) return;
  // The engine ignores Play while a cycle emits; a hit in quick succession would show nothing.
  if (ps->isEmitting()) ps->Stop();
  ps->Play();
}

void ParticlePlayable::Stop() {
  if (engine::ParticleSystem* ps = _particleSystem.get()) ps->Stop();
}

bool ParticlePlayable::IsPlaying() const {
  const engine::ParticleSystem* ps = _particleSystem.get();
  return ps && ps->isPlaying();
}

}  // namespace game

using game::ParticlePlayable;
ENGINE_REGISTER_COMPONENT(ParticlePlayable)
