#pragma once
// On the monster: every coin its shape picks up goes into the level's money. The money is
// set in the scene or handed over by the monster's set-up when the monster is spawned.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IMoneyCollector.h>

namespace game {

class MoneyCollector final : public engine::Component, public IMoneyCollector {
  ENGINE_TYPE(MoneyCollector)
 public:
  void Fields(engine::FieldVisitor& f) override;

  void Init(ILevelMoney* money) override;
  /// Adds 1 to the level money; nothing without one.
  void Collect() override;

 private:
  engine::Ref<ILevelMoney> _money;
};

}  // namespace game
