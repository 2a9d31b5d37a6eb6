#pragma once
// Wires the start menu's two upgrade buttons when created: each gets its own model on
// its own copy of the stored record, and both sell for the scene's wallet.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class MoneyInitializer;
class UpgradeButtonView;

class UpgradeButtonViewsInitializer final : public engine::Component {
  ENGINE_TYPE(UpgradeButtonViewsInitializer)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<UpgradeButtonView> _forceMultiplierUpgrade;
  engine::Ref<UpgradeButtonView> _coinMultiplierUpgrade;
};

}  // namespace game
