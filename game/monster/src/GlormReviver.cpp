/*
 * Remembers the latest monster announced by the container and revives it on request. Revive is
 * registered by name with the engine as well, so it can be called without a direct reference to
 * this class.
 */
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormReviver.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void GlormReviver::Fields(engine::FieldVisitor& f) { f("_glormContainer", _glormContainer); }

void GlormReviver::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) {
    c->CharacterInitialized.Subscribe(this, &GlormReviver::OnGlormInitialized);
    // A monster spawned while this was off is still the one to revive.
    if (!_glorm) _glorm = c->character();
  }
}

void GlormReviver::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &GlormReviver::OnGlormInitialized);
}

void GlormReviver::OnGlormInitialized(Character* glorm) { _glorm = glorm; }

void GlormReviver::Revive() {
  Character* glorm = _glorm.get();
  // A call that comes too early is logged and dropped, and is not repeated once a monster appears.
  if (!glorm) {
    engine::Log::Warning(gameObject()->path() + ": GlormReviver.Revive before a monster was spawned");
    return;
  }
  glorm->Revive();
}

}  // namespace game

using game::GlormReviver;
ENGINE_REGISTER_COMPONENT(GlormReviver)
ENGINE_REGISTER_METHOD(GlormReviver, Revive)
