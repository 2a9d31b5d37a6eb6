/*
 * Pays a gain into an ILevelMoney on each Collect, in whole coins.
 */
#include <game/economy/CoinMultiplier.h>
#include <game/economy/ILevelMoney.h>
#include <game/economy/Upgrades.h>
#include <game/world/MoneyCollector.h>

#include <engine/core/Fields.h>

#include <cmath>

namespace game {

void MoneyCollector::Fields(engine::FieldVisitor& f) { f("_money", _money); }

void MoneyCollector::Init(ILevelMoney* money) { _money = money; }

void MoneyCollector::Collect() {
  ILevelMoney* money = _money.get();
  if (!money) return;
  // Worked out on the first call that has a money target, then kept while it is positive.
  if (_coinGain <= 0) {
    Upgrades upgrades;
    _coinGain = CoinMultiplier(upgrades).gain();
  }
  const float worth = _coinGain + _carry;
  const float whole = std::floor(worth);
  // The fraction waits for the next call: a gain of 1.5 pays 1, 2, 1, 2.
  _carry = worth - whole;
  money->Add(static_cast<int>(whole));
}

}  // namespace game

using game::MoneyCollector;
ENGINE_REGISTER_COMPONENT(MoneyCollector)
