/*
 * Swaps the standing boss for its ragdoll. BossPusher calls this before adding its force, so the
 * ragdoll is switched on by the time it is pushed.
 */
#include <game/fight/BossRagdollActivator.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void BossRagdollActivator::Fields(engine::FieldVisitor& f) { f("_boss", _boss)("_ragdoll", _ragdoll); }

void BossRagdollActivator::Activate() {
  if (engine::GameObject* ragdoll = _ragdoll.get()) ragdoll->SetActive(true);
  if (engine::GameObject* boss = _boss.get()) boss->SetActive(false);
}

}  // namespace game

using game::BossRagdollActivator;
ENGINE_REGISTER_COMPONENT(BossRagdollActivator)
