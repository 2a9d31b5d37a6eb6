/*
 * Loads the saved balance on the first request and hands the same Money to later callers, so they
 * share one value and its events.
 */
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>

using game::MoneyInitializer;

namespace game {

std::shared_ptr<Money> MoneyInitializer::Initialize() {
  if (_money) return _money;
  auto money = std::make_shared<Money>();
  JsonSaveLoad store;
  money->Load(store);
  // Kept only after loading, so a load that throws leaves nothing half-ready for the next call.
  _money = std::move(money);
  return _money;
}

IWallet& MoneyInitializer::InitializeWallet() { return *Initialize(); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(MoneyInitializer)
