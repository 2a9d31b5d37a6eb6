#pragma once
// Swaps the animated boss for its ragdoll at the finishing blow.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BossRagdollActivator final : public engine::Component {
  ENGINE_TYPE(BossRagdollActivator)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Shows the ragdoll, then hides the animated model (so the ragdoll's bodies exist
  /// before anything pushes them).
  void Activate();

 private:
  engine::Ref<engine::GameObject> _boss;
  engine::Ref<engine::GameObject> _ragdoll;
};

}  // namespace game
