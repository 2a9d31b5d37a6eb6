#pragma once
// The push-force upgrade: 0.3 at level 1, 1.14 at level 25. Built on a record, which it
// loads from the store at once.
#include <game/economy/StoredUpgradeable.h>

namespace game {

class ForceMultiplier final : public StoredUpgradeable {
 public:
  static constexpr float DefaultMultiplier = 0.265f;
  static constexpr float AddedMultiplier = 0.035f;

  explicit ForceMultiplier(Upgrades& upgrades) : StoredUpgradeable(upgrades, Field::Force) {}

 protected:
  float MultiplierAt(int level) const override;
};

}  // namespace game
