#pragma once
// The boss's container: when the boss is placed in it, it finds what the rest of the
// fight needs on the spawned boss (the camera's look-at point, the ragdoll swap and the
// ragdoll), so nothing else has to search the boss's hierarchy.
#include <engine/core/TypeRegistry.h>
#include <game/fight/CharacterContainer.h>

namespace game {

class BossRagdoll;
class BossRagdollActivator;

class BossContainer final : public CharacterContainer {
  ENGINE_TYPE(BossContainer)
 public:
  /// The look-at point of the boss's TargetForCamera; null before a boss is placed here.
  engine::Transform* TargetForCamera() const { return _targetForCamera.get(); }
  game::BossRagdollActivator* BossRagdollActivator() const { return _bossRagdollActivator.get(); }
  BossRagdoll* Ragdoll() const { return _ragdoll.get(); }

 protected:
  void OnInit(Character* boss) override;

 private:
  engine::Ref<engine::Transform> _targetForCamera;
  engine::Ref<game::BossRagdollActivator> _bossRagdollActivator;
  engine::Ref<BossRagdoll> _ragdoll;
};

}  // namespace game
