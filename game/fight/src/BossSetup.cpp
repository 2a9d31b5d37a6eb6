/*
 * Brings the boss and the monster together once both are spawned, in either order. Each
 * container's event stores its fighter, and whichever comes second starts the setup, which gives
 * the boss its enemy, prepares its animation and strikes, and hands the ragdoll to the pusher.
 */
#include <game/fight/Boss.h>
#include <game/fight/BossAnimation.h>
#include <game/fight/BossContainer.h>
#include <game/fight/BossFight.h>
#include <game/fight/BossPusher.h>
#include <game/fight/BossSetup.h>
#include <game/levels/RoadContracts.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void BossSetup::Fields(engine::FieldVisitor& f) { f("_bossContainer", _bossContainer)("_glormContainer", _glormContainer); }

void BossSetup::OnEnabled() {
  if (BossContainer* c = _bossContainer.get()) {
    // The pusher sits on the container's object, so it can be fetched before a boss exists.
    _bossPusher = c->GetComponent<BossPusher>();
    c->CharacterInitialized.Subscribe(this, &BossSetup::OnBossInitialized);
  }
  if (CharacterContainer* c = _glormContainer.get()) {
    // The monster's container rides below its road mover.
    _glormMovement = c->GetComponentInParent<IRoadEndSource>();
    c->CharacterInitialized.Subscribe(this, &BossSetup::OnGlormInitialized);
  }
}

void BossSetup::OnDisabled() {
  if (BossContainer* c = _bossContainer.get()) c->CharacterInitialized.Unsubscribe(this, &BossSetup::OnBossInitialized);
  if (CharacterContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &BossSetup::OnGlormInitialized);
}

void BossSetup::OnBossInitialized(Character* boss) {
  _boss = boss;
  // With the boss first, the monster is still null here and its own handler runs the setup later.
  if (_glorm) SetupFight();
}

void BossSetup::OnGlormInitialized(Character* glorm) {
  _glorm = glorm;
  if (_boss) SetupFight();
}

void BossSetup::SetupFight() {
  Character* boss = _boss.get();
  Character* glorm = _glorm.get();
  boss->Init(glorm);
  if (BossAnimation* animation = boss->GetComponent<BossAnimation>()) animation->Init(glorm);
  // The movement may be null; BossFight then starts striking only on the monster's revive.
  if (BossFight* fight = boss->GetComponent<BossFight>()) fight->Init(_glormMovement.get(), glorm);
  else engine::Log::Warning(boss->gameObject()->path() + ": the boss has no BossFight; it never strikes");
  BossPusher* pusher = _bossPusher.get();
  BossContainer* container = _bossContainer.get();
  // The container filled both parts before announcing the boss, so they are current here.
  if (pusher && container) pusher->Init(container->Ragdoll(), container->BossRagdollActivator());
}

}  // namespace game

using game::BossSetup;
ENGINE_REGISTER_COMPONENT(BossSetup)
