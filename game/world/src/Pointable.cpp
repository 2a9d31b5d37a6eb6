/*
 * Switches a marker that belongs to an Explodeable on the same object. OnCreated lines the marker
 * up with the prop, Enable and Disable show and hide it, and the prop's Exploded event hides it
 * while this component is enabled.
 */
#include <game/world/Explodeable.h>
#include <game/world/Pointable.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace game {

void Pointable::Fields(engine::FieldVisitor& f) { f("_point", _point); }

void Pointable::OnCreated() {
  _explodeable = GetComponent<Explodeable>();
  if (engine::Transform* point = _point.get()) {
    const engine::Vector3 p = transform()->position();
    // Only x and z follow the prop; the marker keeps its own height.
    point->SetPosition({p.x, point->position().y, p.z});
  }
}

void Pointable::OnEnabled() {
  if (Explodeable* prop = _explodeable.get()) prop->Exploded.Subscribe(this, &Pointable::OnExploded);
}

void Pointable::OnDisabled() {
  if (Explodeable* prop = _explodeable.get()) prop->Exploded.Unsubscribe(this, &Pointable::OnExploded);
}

void Pointable::Enable() {
  if (engine::Transform* point = _point.get()) point->gameObject()->SetActive(true);
}

void Pointable::Disable() {
  if (engine::Transform* point = _point.get()) point->gameObject()->SetActive(false);
}

void Pointable::OnExploded(Explodeable* prop) {
  Disable();
  // A prop goes off once, so there is nothing more to hear from it.
  if (prop) prop->Exploded.Unsubscribe(this, &Pointable::OnExploded);
}

}  // namespace game

using game::Pointable;
ENGINE_REGISTER_COMPONENT(Pointable)
