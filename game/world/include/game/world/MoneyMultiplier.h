#pragma once
// The end-of-level money multiplier, read from the lines along the launched boss's flight:
// 1 plus one for every line whose band the ragdoll's root body has passed into (along z).
// A level with a prop set given here (an arena) and a level without a boss always pay x1.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/IMoneyMultiplier.h>

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BossContainer;
class Character;
class PropsContainer;

class MoneyMultiplier final : public engine::Component, public IMoneyMultiplier {
  ENGINE_TYPE(MoneyMultiplier)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// >= 1; read once by the win menu. Each line is a band centred on its position whose
  /// depth is its scale along z; the boss earns a line only strictly beyond its near edge.
  int CalculateMultiplier() const override;

  const std::vector<engine::Ref<engine::Transform>>& Lines() const { return _lines; }

 private:
  void OnBossInitialized(Character* boss);

  engine::Ref<PropsContainer> _propsContainer;
  engine::Ref<BossContainer> _bossContainer;
  std::vector<engine::Ref<engine::Transform>> _lines;
  engine::Ref<engine::Transform> _boss;
};

}  // namespace game
