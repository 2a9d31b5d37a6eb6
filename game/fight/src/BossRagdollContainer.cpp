/*
 * Loads the reference to the ragdoll, which BossContainer reads when a boss is placed.
 */
#include <game/fight/BossRagdoll.h>
#include <game/fight/BossRagdollContainer.h>

#include <engine/core/Fields.h>

namespace game {

void BossRagdollContainer::Fields(engine::FieldVisitor& f) { f("_bossRagdoll", _bossRagdoll); }

}  // namespace game

using game::BossRagdollContainer;
ENGINE_REGISTER_COMPONENT(BossRagdollContainer)
