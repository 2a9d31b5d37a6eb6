#pragma once
// The level's event hub: gathers what the start and road-end handlers, the fighters,
// the boss push, the end platform and the wallet report, and re-raises it, so menus,
// camera, arena and analytics subscribe to one object. Every kind of victory arrives
// as FightWon; LevelWon follows once, when the end-of-level canvas takes the win up.
// Optional sources that are not set are skipped.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/FightContracts.h>
#include <game/levels/RoadContracts.h>

#include <string>

namespace game {

class StartLevelHandler;
class EndReachedRoadHandler;

class LevelEvents final : public engine::Component {
  ENGINE_TYPE(LevelEvents)

 public:
  engine::Event<LevelEvents> MenuShown;
  engine::Event<LevelEvents> LevelStarted;
  engine::Event<LevelEvents> FightStarted;
  engine::Event<LevelEvents> IOPlatformStarted;
  engine::Event<LevelEvents> FightEnded;
  engine::Event<LevelEvents> FightWon;
  engine::Event<LevelEvents> LevelWon;
  engine::Event<LevelEvents> GlormDied;
  engine::Event<LevelEvents> GlormRevived;
  engine::Event<LevelEvents> LevelLost;
  engine::Event<LevelEvents> ShowRateUs;
  engine::Event<LevelEvents, int> SoftSpent;
  /// (placement, levelUpgrade)
  engine::Event<LevelEvents, const std::string&, int> UpgradeTaped;

  void FireLevelWon() { LevelWon.Raise(); }
  void FireLevelLost() { LevelLost.Raise(); }
  void FireShowRateUs() { ShowRateUs.Raise(); }
  void FireNumberSoftSpent(int numberSoft) { SoftSpent.Raise(numberSoft); }
  void FireUpgradeTaped(const std::string& placement, int levelUpgrade) { UpgradeTaped.Raise(placement, levelUpgrade); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

  void Fields(engine::FieldVisitor& f) override {
    f("_glormContainer", _glormContainer)("_bossPusher", _bossPusher)("_bossContainer", _bossContainer)(
        "_moneyInitializer", _moneyInitializer)("_endPlatform", _endPlatform);
  }

 private:
  void OnLevelStarted() { LevelStarted.Raise(); }
  void OnFightStarted() { FightStarted.Raise(); }
  void OnIOPlatformStarted() { IOPlatformStarted.Raise(); }
  void OnWon() { FightWon.Raise(); }
  void OnGlormStunned() { GlormDied.Raise(); }
  void OnGlormRevived() { GlormRevived.Raise(); }
  void OnBossStunned() { FightEnded.Raise(); }
  void OnSoftSpent(int amount) { SoftSpent.Raise(amount); }
  void OnGlormInitialized(IFighter* glorm);
  void OnBossInitialized(IFighter* boss);
  void ListenToGlorm(bool listen);
  void ListenToBoss(bool listen);

  engine::Ref<IFighterContainer> _glormContainer;
  engine::Ref<IBossPusher> _bossPusher;
  engine::Ref<IFighterContainer> _bossContainer;
  engine::Ref<IWalletProvider> _moneyInitializer;
  engine::Ref<IEndPlatform> _endPlatform;

  engine::Ref<StartLevelHandler> _startLevelHandler;
  engine::Ref<EndReachedRoadHandler> _endReachedRoadHandler;
  engine::Ref<IFighter> _glorm;
  engine::Ref<IFighter> _boss;
  // The wallet is a plain record that dies with its initializer, so the hub keeps only
  // its subscription to the wallet, which is safe to end after the wallet is gone.
  engine::Connection _walletSpent;
  engine::Connection _glormInitialized;
  engine::Connection _bossInitialized;
};

}  // namespace game
