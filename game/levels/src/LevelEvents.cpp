/*
 * Gathers the level's scattered signals (start, end of road, fighters, boss pusher, wallet, end
 * platform) so that other components can listen in one place. Its sources are connected while it
 * is enabled and released when it is disabled. Fighters are spawned later than this component, so
 * it first listens to their containers and attaches to each fighter once it is announced. Several
 * sources lead to the same win handler.
 */
#include <game/levels/EndReachedRoadHandler.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/StartLevelHandler.h>

using game::LevelEvents;

namespace game {

void LevelEvents::OnCreated() {
  // Both handlers must sit on the same object as this component; if one is absent, its events are
  // simply not forwarded.
  _startLevelHandler = GetComponent<StartLevelHandler>();
  _endReachedRoadHandler = GetComponent<EndReachedRoadHandler>();
}

void LevelEvents::OnEnabled() {
  if (StartLevelHandler* start = _startLevelHandler.get())
    start->LevelStarted.Subscribe(this, &LevelEvents::OnLevelStarted);
  // Only one of these three is raised when the road ends, depending on the handler's end type.
  if (EndReachedRoadHandler* end = _endReachedRoadHandler.get()) {
    end->FightStarted.Subscribe(this, &LevelEvents::OnFightStarted);
    end->LevelWon.Subscribe(this, &LevelEvents::OnWon);
    end->IOPlatformStarted.Subscribe(this, &LevelEvents::OnIOPlatformStarted);
  }
  // A lambda cannot be named again to unsubscribe it, so the returned connection is kept and cut
  // in OnDisabled.
  if (IFighterContainer* glorm = _glormContainer.get())
    _glormInitialized = glorm->SubscribeCharacterInitialized([this](IFighter* f) { OnGlormInitialized(f); });
  if (IFighterContainer* boss = _bossContainer.get()) {
    // The boss coming to rest after being pushed counts as a win; this is connected only when a
    // boss container is set.
    if (IBossPusher* pusher = _bossPusher.get()) pusher->bossStopped().Subscribe(this, &LevelEvents::OnWon);
    _bossInitialized = boss->SubscribeCharacterInitialized([this](IFighter* f) { OnBossInitialized(f); });
  }
  // The connection is stored so that OnDisabled can cut it without asking the provider for the
  // wallet again.
  if (IWalletProvider* wallets = _moneyInitializer.get())
    _walletSpent = wallets->InitializeWallet().softSpent().Connect(this, &LevelEvents::OnSoftSpent);
  if (IEndPlatform* platform = _endPlatform.get()) platform->won().Subscribe(this, &LevelEvents::OnWon);
  // Fighters announced before a disable are not announced again.
  ListenToGlorm(true);
  ListenToBoss(true);
}

void LevelEvents::OnDisabled() {
  if (StartLevelHandler* start = _startLevelHandler.get())
    start->LevelStarted.Unsubscribe(this, &LevelEvents::OnLevelStarted);
  if (EndReachedRoadHandler* end = _endReachedRoadHandler.get()) {
    end->FightStarted.Unsubscribe(this, &LevelEvents::OnFightStarted);
    end->LevelWon.Unsubscribe(this, &LevelEvents::OnWon);
    end->IOPlatformStarted.Unsubscribe(this, &LevelEvents::OnIOPlatformStarted);
  }
  // Cut before letting go of the current monster, so no new one can be announced and attached
  // while disabled. _glorm itself is kept, which lets OnEnabled attach to it again.
  _glormInitialized.Disconnect();
  ListenToGlorm(false);
  _bossInitialized.Disconnect();
  if (IBossPusher* pusher = _bossPusher.get()) pusher->bossStopped().Unsubscribe(this, &LevelEvents::OnWon);
  ListenToBoss(false);
  _walletSpent.Disconnect();
  if (IEndPlatform* platform = _endPlatform.get()) platform->won().Unsubscribe(this, &LevelEvents::OnWon);
}

// Raised in the first frame rather than on creation, so components that subscribe when they are
// created do not miss it.
void LevelEvents::OnFirstFrame() { MenuShown.Raise(); }

void LevelEvents::OnGlormInitialized(IFighter* glorm) {
  // A second spawn replaces the first monster; its old fighter must not report any more.
  ListenToGlorm(false);
  // ListenToGlorm acts on whatever _glorm holds, so the old fighter has to be released before this
  // line and the new one attached after it.
  _glorm = glorm;
  ListenToGlorm(true);
}

void LevelEvents::OnBossInitialized(IFighter* boss) {
  // Same order as for the monster: release the old boss, replace the reference, then attach to the
  // new one.
  ListenToBoss(false);
  _boss = boss;
  ListenToBoss(true);
}

void LevelEvents::ListenToGlorm(bool listen) {
  IFighter* glorm = _glorm.get();
  // There is no monster until its container announces one, so enabling or disabling before that
  // does nothing here.
  if (!glorm) return;
  if (listen) {
    glorm->stunned().Subscribe(this, &LevelEvents::OnGlormStunned);
    glorm->revived().Subscribe(this, &LevelEvents::OnGlormRevived);
  } else {
    glorm->stunned().Unsubscribe(this, &LevelEvents::OnGlormStunned);
    glorm->revived().Unsubscribe(this, &LevelEvents::OnGlormRevived);
  }
}

void LevelEvents::ListenToBoss(bool listen) {
  IFighter* boss = _boss.get();
  if (!boss) return;
  // Only the stun is followed for a boss; revival is tracked for the player's monster alone.
  if (listen)
    boss->stunned().Subscribe(this, &LevelEvents::OnBossStunned);
  else
    boss->stunned().Unsubscribe(this, &LevelEvents::OnBossStunned);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(LevelEvents)
ENGINE_REGISTER_METHOD(LevelEvents, FireLevelWon)
ENGINE_REGISTER_METHOD(LevelEvents, FireLevelLost)
ENGINE_REGISTER_METHOD(LevelEvents, FireShowRateUs)
