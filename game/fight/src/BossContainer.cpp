/*
 * Finds the parts below a newly placed boss that the camera, the path and the pusher need. The
 * base container runs this before it raises CharacterInitialized, so listeners to that event
 * already see the new parts.
 */
#include <game/fight/BossContainer.h>
#include <game/fight/BossRagdoll.h>
#include <game/fight/BossRagdollActivator.h>
#include <game/fight/BossRagdollContainer.h>
#include <game/fight/Character.h>
#include <game/menus/TargetForCamera.h>

#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void BossContainer::OnInit(Character* boss) {
  // The ragdoll and its parts sit inactive below the boss until the finishing blow.
  auto* target = boss->GetComponentInChildren<game::TargetForCamera>(true);
  // A boss without a camera point leaves this null, and no warning is logged.
  _targetForCamera = target ? target->Target() : nullptr;
  _bossRagdollActivator = boss->GetComponentInChildren<game::BossRagdollActivator>(true);
  auto* holder = boss->GetComponentInChildren<BossRagdollContainer>(true);
  _ragdoll = holder ? holder->BossRagdoll() : nullptr;
  if (!_bossRagdollActivator || !_ragdoll)
    engine::Log::Warning(boss->gameObject()->path() + ": the boss has no ragdoll; the finishing blow will not launch it");
}

}  // namespace game

using game::BossContainer;
ENGINE_REGISTER_COMPONENT(BossContainer)
