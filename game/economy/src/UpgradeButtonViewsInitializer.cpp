/*
 * Connects the force and coin upgrade buttons to their models and to one balance when the
 * component is created. The views receive each model as a plain Upgradeable and so need not know
 * which upgrade they sell. Without a money initializer neither view is initialised.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <game/economy/CoinMultiplier.h>
#include <game/economy/ForceMultiplier.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/UpgradeButtonView.h>
#include <game/economy/UpgradeButtonViewsInitializer.h>
#include <game/economy/Upgrades.h>

#include <memory>

namespace game {
namespace {

// A model together with the record it reads and writes, so the button can hold the model
// for as long as it likes.
template <class Model>
struct Owned {
  // Must stay above the model: members are built in this order, and the model is given the record
  // while it is being built.
  Upgrades record;
  Model model{record};
};

template <class Model>
std::shared_ptr<Upgradeable> Build() {
  auto owned = std::make_shared<Owned<Model>>();
  // This pointer leads to the model but shares ownership of the whole pair, so the record lives as
  // long as a view holds the model.
  return std::shared_ptr<Upgradeable>(owned, &owned->model);
}

}  // namespace

void UpgradeButtonViewsInitializer::Fields(engine::FieldVisitor& f) {
  f("_moneyInitializer", _moneyInitializer)("_forceMultiplierUpgrade", _forceMultiplierUpgrade)(
      "_coinMultiplierUpgrade", _coinMultiplierUpgrade);
}

void UpgradeButtonViewsInitializer::OnCreated() {
  std::shared_ptr<Upgradeable> force = Build<ForceMultiplier>();
  std::shared_ptr<Upgradeable> coin = Build<CoinMultiplier>();
  MoneyInitializer* initializer = _moneyInitializer.get();
  if (!initializer) {
    engine::Log::Warning(gameObject()->path() + ": UpgradeButtonViewsInitializer has no money initializer; the upgrades are not for sale");
    return;
  }
  std::shared_ptr<Money> money = initializer->Initialize();
  // Both views get the same balance, so a purchase in one also redraws the other while it listens,
  // and its price may turn to "Free".
  if (UpgradeButtonView* view = _forceMultiplierUpgrade.get()) view->Init(force, money);
  if (UpgradeButtonView* view = _coinMultiplierUpgrade.get()) view->Init(coin, money);
}

}  // namespace game

using game::UpgradeButtonViewsInitializer;
ENGINE_REGISTER_COMPONENT(UpgradeButtonViewsInitializer)
