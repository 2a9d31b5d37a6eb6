#pragma once
// On the monster: every coin its shape picks up goes into the level's money, worth what
// the coin upgrade makes it (1 until the first upgrade; fractions carry over to the next
// coin). The money is set in the scene or handed over by the monster's set-up when the
// monster is spawned.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/world/IMoneyCollector.h>

namespace game {

class MoneyCollector final : public engine::Component, public IMoneyCollector {
  ENGINE_TYPE(MoneyCollector)
 public:
  void Fields(engine::FieldVisitor& f) override;

  void Init(ILevelMoney* money) override;
  /// Adds the coin's worth to the level money; nothing without one.
  void Collect() override;

 private:
  engine::Ref<ILevelMoney> _money;
  // Read at the first coin, not at spawn: the start menu sells upgrades after the
  // monster is spawned and before the first coin can be reached.
  float _coinGain = 0;
  float _carry = 0;
};

}  // namespace game
