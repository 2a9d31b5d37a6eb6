#pragma once
// The coins collected in the current level. Never stored: it starts at 0 with each level
// scene and reaches the wallet only through the end-of-level pay-out.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/economy/ILevelMoney.h>

namespace game {

class MoneyOnLevel final : public engine::Component, public ILevelMoney {
  ENGINE_TYPE(MoneyOnLevel)

 public:
  engine::Event<MoneyOnLevel> ValueChanged;

  int Value() const { return _value; }
  /// Throws std::out_of_range("value") for a negative amount, changing nothing.
  void Add(int value) override;
  /// Throws std::out_of_range("multiplier") for a negative multiplier, changing nothing.
  void Multiply(int multiplier);

 private:
  int _value = 0;
};

}  // namespace game
