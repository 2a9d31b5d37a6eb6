#pragma once
// The levels of the two upgrades (push force, coin gain), stored as one record. Each
// upgrade model holds its own copy and reloads it before writing its level, so the two
// never overwrite each other.
#include <game/levels/ISavedObject.h>

namespace game {

class Upgrades final : public ISavedObject {
 public:
  /// The levels run from MinLevel to MaxLevel.
  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 25;

  int forceMultiplierUpgrades() const { return _forceMultiplierUpgrades; }
  int coinMultiplierUpgrades() const { return _coinMultiplierUpgrades; }
  void SetForceMultiplierUpgrades(int upgrades) { _forceMultiplierUpgrades = upgrades; }
  void SetCoinMultiplierUpgrades(int upgrades) { _coinMultiplierUpgrades = upgrades; }

  /// A stored level outside MinLevel..MaxLevel is damage, not progress: that level keeps
  /// its current value, with a warning, and the stored text stays until the next save.
  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  int _forceMultiplierUpgrades = 1;
  int _coinMultiplierUpgrades = 1;
};

}  // namespace game
