/*
 * Stretches its object along z to show how far the boss has flown. When the boss is spawned it
 * picks the body to follow, moves to that body's x and z and notes the starting z; from then on
 * each frame sets the length from the distance covered. Until there is a target, frames do
 * nothing.
 */
#include <game/fight/BossContainer.h>
#include <game/fight/BossPath.h>
#include <game/fight/BossRagdoll.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody.h>

#include <cmath>

namespace game {

void BossPath::Fields(engine::FieldVisitor& f) { f("_bossContainer", _bossContainer); }

void BossPath::OnEnabled() {
  if (BossContainer* c = _bossContainer.get()) c->CharacterInitialized.Subscribe(this, &BossPath::OnBossInitialized);
}

void BossPath::OnDisabled() {
  if (BossContainer* c = _bossContainer.get()) c->CharacterInitialized.Unsubscribe(this, &BossPath::OnBossInitialized);
}

void BossPath::OnBossInitialized(Character*) {
  BossRagdoll* ragdoll = _bossContainer->Ragdoll();
  engine::Rigidbody* body = ragdoll ? ragdoll->Rigidbody() : nullptr;
  // The root body's object is what flies; the ragdoll's own object stays behind.
  _target = body ? body->transform() : ragdoll ? ragdoll->transform() : nullptr;
  engine::Transform* target = _target.get();
  if (!target) return;
  engine::Transform* own = transform();
  const engine::Vector3 at = target->position();
  // Keeps its own height and takes only x and z, so the distance starts at zero.
  own->SetPosition({at.x, own->position().y, at.z});
  _startPositionZ = own->position().z;
}

void BossPath::OnFrame() {
  const engine::Transform* target = _target.get();
  if (!target) return;
  engine::Transform* own = transform();
  const engine::Vector3 s = own->localScale();
  // The absolute value keeps the scale from going negative: from z 10 to 15 or to 5, the scale is
  // 10.
  own->SetLocalScale({s.x, s.y, std::fabs(target->position().z - _startPositionZ) * 2});
}

}  // namespace game

using game::BossPath;
ENGINE_REGISTER_COMPONENT(BossPath)
