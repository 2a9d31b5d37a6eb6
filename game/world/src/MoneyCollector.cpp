#include <game/economy/ILevelMoney.h>
#include <game/world/MoneyCollector.h>

#include <engine/core/Fields.h>

namespace game {

void MoneyCollector::Fields(engine::FieldVisitor& f) { f("_money", _money); }

void MoneyCollector::Init(ILevelMoney* money) { _money = money; }

void MoneyCollector::Collect() {
  if (ILevelMoney* money = _money.get()) money->Add(1);
}

}  // namespace game

using game::MoneyCollector;
ENGINE_REGISTER_COMPONENT(MoneyCollector)
