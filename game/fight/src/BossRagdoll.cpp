/*
 * Loads the reference to the ragdoll's body, which BossPusher launches and BossPath follows.
 */
#include <game/fight/BossRagdoll.h>

#include <engine/core/Fields.h>
#include <engine/physics/Rigidbody.h>

namespace game {

void BossRagdoll::Fields(engine::FieldVisitor& f) { f("_rigidbody", _rigidbody); }

}  // namespace game

using game::BossRagdoll;
ENGINE_REGISTER_COMPONENT(BossRagdoll)
