/*
 * Plays a particle effect when a change of shape begins. The Reincarnator raises Reincarnating
 * before its waiting time, so the effect starts while the old shape is still shown. Depending on
 * the mode, either the assigned particle is played in place or a separate copy is put at the spawn
 * point and played there.
 */
#include <game/fight/IPlayable.h>
#include <game/monster/ReincarnationEffects.h>
#include <game/monster/Reincarnator.h>

#include <engine/core/TemplatePool.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>

namespace game {

void ReincarnationEffects::Fields(engine::FieldVisitor& f) {
  f("_turnOnEffectsMode", _turnOnEffectsMode)("_spawnPoint", _spawnPoint)("_particle", _particle)(
      "_particleTemplate", _particleTemplate);
}

void ReincarnationEffects::OnCreated() {
  _reincarnator = GetComponent<Reincarnator>();
  // A change of shape comes mid-run: its burst is made at load and reused.
  engine::TemplatePool::Get().Reserve(_particleTemplate.get(), 2);
}

void ReincarnationEffects::OnEnabled() {
  if (auto* r = _reincarnator.get()) r->Reincarnating.Subscribe(this, &ReincarnationEffects::OnReincarnating);
}

void ReincarnationEffects::OnDisabled() {
  if (auto* r = _reincarnator.get()) r->Reincarnating.Unsubscribe(this, &ReincarnationEffects::OnReincarnating);
}

void ReincarnationEffects::OnReincarnating() {
  if (_turnOnEffectsMode == TurnOnEffectsMode::CreateAndPlay) {
    SpawnCopy();
    return;
  }
  if (IPlayable* p = _particle.get()) {
    // A change that comes while the last effect is still playing stops it first, so it is started
    // anew.
    if (p->IsPlaying()) p->Stop();
    p->Play();
  }
}

void ReincarnationEffects::SpawnCopy() {
  engine::GameObject* copy = nullptr;
  // The pooled template is preferred; cloning the assigned particle is the fallback when no
  // template is set.
  if (_particleTemplate) {
    copy = engine::TemplatePool::Get().Take(_particleTemplate.get(), engine::Vector3::zero());
    // Switched off rather than destroyed when done, so that the next change reuses it.
    if (auto* ps = copy ? copy->GetComponentInChildren<engine::ParticleSystem>() : nullptr)
      if (ps->settings().stopAction == engine::ParticleStopAction::Destroy)
        ps->settings().stopAction = engine::ParticleStopAction::Disable;
  } else if (IPlayable* p = _particle.get()) {
    // IPlayable is only an interface, so the cast finds the component behind it, whose object can
    // be cloned. If it is not a component, there is no copy and nothing plays.
    if (auto* c = dynamic_cast<engine::Component*>(p)) copy = engine::Instantiate(c->gameObject());
  }
  if (!copy) return;
  // Without a spawn point the effect appears at this object's own position. The copy is placed
  // before it is played, since the pool handed it out at the origin.
  engine::Transform* at = _spawnPoint ? _spawnPoint.get() : transform();
  copy->transform()->SetPositionAndRotation(at->position(), engine::Quaternion::identity());
  if (IPlayable* played = copy->GetComponentInChildren<IPlayable>()) played->Play();
}

}  // namespace game

using game::ReincarnationEffects;
ENGINE_REGISTER_COMPONENT(ReincarnationEffects)
