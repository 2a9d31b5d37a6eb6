#pragma once
// What the level flow needs of the economy and the shop model (the wallet, the
// monster earned by wins, the selected monsters).
#include <engine/core/Event.h>
#include <game/levels/LevelTypes.h>

#include <string>

namespace engine {
class Template;
}

namespace game {

/// Money: reports every spend with its amount.
class IWallet {
 public:
  virtual ~IWallet() = default;
  virtual engine::EventSink<int>& softSpent() = 0;
};

/// MoneyInitializer: the scene's one wallet, built and loaded on first use.
class IWalletProvider {
 public:
  virtual ~IWalletProvider() = default;
  virtual IWallet& InitializeWallet() = 0;
};

/// NewMonster: writes the wins counted towards the next earnable monster.
class INewMonsterProgress {
 public:
  virtual ~INewMonsterProgress() = default;
  virtual void SaveProgress() = 0;
};

/// StartMenu: hears of an upgrade bought with coins and reports it to the level hub.
class IUpgradeTapReporter {
 public:
  virtual ~IUpgradeTapReporter() = default;
  /// placement: "Upgrade " and the button's object name; levelUpgrade: the level before.
  virtual void UpgradeUp(const std::string& placement, int levelUpgrade) = 0;
};

/// GlormProducts: the monster products with the player's unlocks and selection.
class IMonsterSelection {
 public:
  virtual ~IMonsterSelection() = default;
  /// Reloads the stored collection and restores unlocks and selection.
  virtual void Initialize() = 0;
  /// The selected monster's template of that kind; null when none of that kind is selected.
  virtual const engine::Template* SelectedTemplate(LevelType levelType) = 0;
};

/// Shop: every hat locked again but the first, which is owned and selected, and the random
/// hat's price back to its first (a tester's reset).
class IHatsLock {
 public:
  virtual ~IHatsLock() = default;
  virtual void LockAllHats() = 0;
};

}  // namespace game
