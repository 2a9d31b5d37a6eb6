#include <game/arena/IOBossMovement.h>

#include <game/arena/IOSize.h>

#include <engine/core/Fields.h>

namespace game {

void IOBossMovement::Fields(engine::FieldVisitor&) {}
void IOBossMovement::OnCreated() {}
void IOBossMovement::OnEnabled() {}
void IOBossMovement::OnDisabled() {}
void IOBossMovement::OnFrame() {}
void IOBossMovement::Init(Character*) {}
void IOBossMovement::Attack() {}
void IOBossMovement::TakeDamage() {
  Died.Raise(this);
  _isDead = true;
}
game::IOSize* IOBossMovement::IOSize() const { return GetComponent<game::IOSize>(); }

}  // namespace game

using game::IOBossMovement;
ENGINE_REGISTER_COMPONENT(IOBossMovement)
