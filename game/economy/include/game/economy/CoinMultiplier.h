#pragma once
// The coin upgrade: 1.1 to the power of the level (1.1 at level 1, about 10.83 at 25).
// Built on a record, which it loads from the store at once.
#include <game/economy/StoredUpgradeable.h>

namespace game {

class CoinMultiplier final : public StoredUpgradeable {
 public:
  static constexpr float DefaultMultiplier = 1.0f;
  static constexpr float AddedMultiplier = 1.1f;

  explicit CoinMultiplier(Upgrades& upgrades) : StoredUpgradeable(upgrades, Field::Coin) {}

 protected:
  float MultiplierAt(int level) const override;
};

}  // namespace game
