#include <game/economy/Money.h>
#include <game/levels/ISaveLoadVisitor.h>

#include <stdexcept>

namespace game {

void Money::Add(int value) {
  _value += value;
  ValueChanged.Raise();
}

void Money::Spend(int value) {
  if (value > _value) throw std::out_of_range("value");
  _value -= value;
  // Views refresh first, so analytics hearing of the spend see the lower balance.
  ValueChanged.Raise();
  SoftSpent.Raise(value);
}

void Money::Load(ISaveLoadVisitor& visitor) { _value = visitor.Load(MoneyRecord{_value}).value; }

void Money::Save(ISaveLoadVisitor& visitor) { visitor.Save(MoneyRecord{_value}); }

}  // namespace game
