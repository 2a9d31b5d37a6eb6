#pragma once
// The level's coins as the monster's body sees them; MoneyOnLevel implements it, so the
// body builds without the economy's components.
namespace game {

class ILevelMoney {
 public:
  virtual ~ILevelMoney() = default;
  /// Throws std::out_of_range("value") for a negative amount.
  virtual void Add(int value) = 0;
};

}  // namespace game
