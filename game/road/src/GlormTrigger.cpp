/*
 * Invokes the scene's _entered callbacks the first time an object with a Shape enters the volume.
 */
#include <game/road/GlormTrigger.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>
#include <game/monster/Shape.h>

namespace game {

void GlormTrigger::Fields(engine::FieldVisitor& f) { f("_entered", _entered); }

void GlormTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other) Enter(other->gameObject());
}

void GlormTrigger::Enter(const engine::GameObject* other) {
  if (_fired || !other || !other->GetComponent<Shape>()) return;
  // Set before the callbacks run, so an entry they cause can't fire them again.
  _fired = true;
  _entered.Invoke();
}

}  // namespace game

using game::GlormTrigger;
ENGINE_REGISTER_COMPONENT(GlormTrigger)
