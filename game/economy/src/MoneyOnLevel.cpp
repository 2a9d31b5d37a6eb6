/*
 * Holds a running amount in memory. Negative amounts and factors are refused before the value
 * changes, and listeners hear of each accepted call.
 */
#include <game/economy/MoneyOnLevel.h>

#include <stdexcept>

using game::MoneyOnLevel;

namespace game {

void MoneyOnLevel::Add(int value) {
  if (value < 0) throw std::out_of_range("value");
  _value += value;
  ValueChanged.Raise();
}

void MoneyOnLevel::Multiply(int multiplier) {
  if (multiplier < 0) throw std::out_of_range("multiplier");
  _value *= multiplier;
  ValueChanged.Raise();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(MoneyOnLevel)
