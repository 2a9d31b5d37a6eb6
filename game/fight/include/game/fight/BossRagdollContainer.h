#pragma once
// On the boss: names the ragdoll that stands in for it once it is launched.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class BossRagdoll;

class BossRagdollContainer final : public engine::Component {
  ENGINE_TYPE(BossRagdollContainer)
 public:
  void Fields(engine::FieldVisitor& f) override;
  game::BossRagdoll* BossRagdoll() const { return _bossRagdoll.get(); }

 private:
  engine::Ref<game::BossRagdoll> _bossRagdoll;
};

}  // namespace game
