#pragma once
// The monster's side of picking up coins, as its shape and its set-up use it.

namespace game {

class ILevelMoney;

class IMoneyCollector {
 public:
  virtual ~IMoneyCollector() = default;
  virtual void Init(ILevelMoney* money) = 0;
  /// One coin into the level money.
  virtual void Collect() = 0;
};

}  // namespace game
