#pragma once
// One upgrade: a level from 1 to 25, a price that grows with it and the multiplier it
// gives. Subclasses keep the level in the stored Upgrades record.
#include <engine/core/Event.h>

namespace game {

class Upgradeable {
 public:
  static constexpr int DefaultPrice = 50;

  /// After each level gained (the record is saved by then).
  engine::Event<Upgradeable> Upgraded;

  virtual ~Upgradeable() = default;

  int upgrades() const { return _upgrades; }
  /// The coins the next level costs (60 at level 1, 8590 at level 24).
  int price() const;
  float multiplier() const { return CalculateMultiplier(); }
  /// The multiplier over its value at level 1: 1 until the first upgrade. This is what
  /// the game scales by, so an unupgraded monster plays as the levels were balanced.
  float gain() const { return CalculateMultiplier() / MultiplierAt(1); }

  /// Levels up to 24 can still be raised.
  bool CanUpgrade() const;
  /// Throws std::logic_error("Can't upgrade.") at the last level; otherwise level + 1,
  /// stored, then Upgraded.
  void Upgrade();
  /// Sets the level directly (not stored).
  void SetUpgrades(int upgrades) { _upgrades = upgrades; }

 protected:
  float CalculateMultiplier() const { return MultiplierAt(_upgrades); }
  virtual float MultiplierAt(int level) const = 0;
  /// Stores the new level.
  virtual void OnUpdgrade() = 0;

 private:
  int _upgrades = 1;
};

}  // namespace game
