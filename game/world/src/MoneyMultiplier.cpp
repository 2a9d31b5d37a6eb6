/*
 * Turns the boss's position along z into a multiplier by counting the lines it has passed. The
 * body to measure is captured when the BossContainer raises CharacterInitialized, which is heard
 * only while this component is enabled.
 */
#include <game/fight/BossContainer.h>
#include <game/fight/BossRagdoll.h>
#include <game/world/MoneyMultiplier.h>
#include <game/world/PropsContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody.h>

namespace game {

void MoneyMultiplier::Fields(engine::FieldVisitor& f) {
  f("_propsContainer", _propsContainer)("_bossContainer", _bossContainer)("_lines", _lines);
}

void MoneyMultiplier::OnEnabled() {
  if (BossContainer* c = _bossContainer.get())
    c->CharacterInitialized.Subscribe(this, &MoneyMultiplier::OnBossInitialized);
}

void MoneyMultiplier::OnDisabled() {
  if (BossContainer* c = _bossContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &MoneyMultiplier::OnBossInitialized);
}

void MoneyMultiplier::OnBossInitialized(Character*) {
  BossRagdoll* ragdoll = _bossContainer ? _bossContainer->Ragdoll() : nullptr;
  engine::Rigidbody* body = ragdoll ? ragdoll->Rigidbody() : nullptr;
  _boss = body ? body->transform() : nullptr;
}

int MoneyMultiplier::CalculateMultiplier() const {
  const engine::Transform* boss = _boss.get();
  // An assigned prop set, a missing boss container or a boss not yet captured gives the neutral 1.
  if (_propsContainer || !_bossContainer || !boss) return 1;
  const float z = boss->position().z;
  int result = 1;
  for (const auto& ref : _lines) {
    const engine::Transform* line = ref.get();
    if (!line) continue;
    // A line counts from its centre less half its z scale: one at 10 with scale 4 is passed beyond
    // z = 8. Each line is tested by itself, so their order in the list does not matter.
    if (z > line->position().z - 0.5f * line->lossyScale().z) ++result;
  }
  return result;
}

}  // namespace game

using game::MoneyMultiplier;
ENGINE_REGISTER_COMPONENT(MoneyMultiplier)
