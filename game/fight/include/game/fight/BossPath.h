#pragma once
// The strip along the launched boss's flight: placed under the boss when it is spawned,
// it stretches (scale z) to twice the distance the ragdoll has travelled along z, either
// way, so its near end stays at the start while the far end follows the ragdoll.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BossContainer;
class Character;

class BossPath final : public engine::Component {
  ENGINE_TYPE(BossPath)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  engine::Transform* Target() const { return _target.get(); }

 private:
  void OnBossInitialized(Character* boss);

  engine::Ref<BossContainer> _bossContainer;
  engine::Ref<engine::Transform> _target;
  float _startPositionZ = 0;
};

}  // namespace game
