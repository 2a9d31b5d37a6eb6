#pragma once
// The wallet's balance on a label, as a plain decimal number. Enabling it refreshes every
// view of the same wallet (it re-raises the wallet's ValueChanged).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <memory>

namespace game {

class Money;
class MoneyInitializer;

class MoneyView final : public engine::Component {
  ENGINE_TYPE(MoneyView)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMoneyChanged();

  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<engine::Text> _text;
  std::shared_ptr<Money> _money;
};

}  // namespace game
