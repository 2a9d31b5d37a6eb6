#pragma once
// What the end-of-level flow reads of the level's money multiplier (the bands along the
// boss's flight live in game/world, which the menus cannot see).

namespace game {

class IMoneyMultiplier {
 public:
  virtual ~IMoneyMultiplier() = default;
  /// >= 1, read once when the level is won.
  virtual int CalculateMultiplier() const = 0;
};

}  // namespace game
