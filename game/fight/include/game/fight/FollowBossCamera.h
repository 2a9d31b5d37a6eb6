#pragma once
// Points a shot of the camera rig at the boss: once the boss is spawned the virtual
// camera follows and looks at the boss's look-at point (which rides on the ragdoll's
// root body, so the shot follows the flight).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class VirtualCamera;
}

namespace game {

class BossContainer;
class Character;

class FollowBossCamera final : public engine::Component {
  ENGINE_TYPE(FollowBossCamera)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnBossInitialized(Character* boss);

  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<BossContainer> _bossContainer;
};

}  // namespace game
