/*
 * Carries the growth factor a rival gains by eating this building, and switches off the building's
 * navigation obstacle as soon as its Explodeable raises Exploding, so that agents can path across
 * the spot. Both components are looked up on the same object, and either may be missing.
 */
#include <game/arena/IOElement.h>

#include <engine/core/Fields.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <game/world/Explodeable.h>

namespace game {

void IOElement::Fields(engine::FieldVisitor& f) { f("_increaseValue", _increaseValue); }

void IOElement::OnCreated() {
  _obstacle = GetComponent<engine::NavMeshObstacle>();
  _explodeable = GetComponent<Explodeable>();
}

void IOElement::OnEnabled() {
  if (Explodeable* e = _explodeable.get()) e->Exploding.Subscribe(this, &IOElement::OnExploding);
}

void IOElement::OnDisabled() {
  if (Explodeable* e = _explodeable.get()) e->Exploding.Unsubscribe(this, &IOElement::OnExploding);
}

void IOElement::OnExploding() {
  if (engine::NavMeshObstacle* o = _obstacle.get()) o->SetEnabled(false);
}

}  // namespace game

using game::IOElement;
ENGINE_REGISTER_COMPONENT(IOElement)
