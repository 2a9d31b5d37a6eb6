#pragma once
// Marks the boss's ragdoll: its parts (the objects below it) are what a prop recognises
// as the flying boss, which smashes them (IPropSmasher), and its root body is the one that
// is pushed and watched.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/fight/IPropSmasher.h>

namespace engine {
class Rigidbody;
}

namespace game {

class BossRagdoll final : public engine::Component, public IPropSmasher {
  ENGINE_TYPE(BossRagdoll)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// The root body of the ragdoll; null when the template leaves it unset.
  engine::Rigidbody* Rigidbody() const { return _rigidbody.get(); }

 private:
  engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
