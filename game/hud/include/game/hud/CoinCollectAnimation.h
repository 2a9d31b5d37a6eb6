#pragma once
// Flies coins to the counter for every change of the level's coins.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class AddMoneyAnimation;
class MoneyOnLevel;

class CoinCollectAnimation final : public engine::Component {
  ENGINE_TYPE(CoinCollectAnimation)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMoneyChanged();

  engine::Ref<MoneyOnLevel> _money;
  engine::Ref<AddMoneyAnimation> _addMoneyAnimation;
};

}  // namespace game
