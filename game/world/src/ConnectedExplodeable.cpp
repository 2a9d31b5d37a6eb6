/*
 * Spreads an explosion through linked props: when one goes off, Trigger passes it on to its
 * neighbours and then explodes its own prop.
 */
#include <game/world/ConnectedExplodeable.h>
#include <game/world/Explodeable.h>

#include <engine/core/Fields.h>

namespace game {

void ConnectedExplodeable::Fields(engine::FieldVisitor& f) { f("_adjacentObjects", _adjacentObjects); }

void ConnectedExplodeable::OnCreated() {
  _explodeable = GetComponent<Explodeable>();
  if (Explodeable* e = _explodeable.get()) e->Exploded.Subscribe(this, &ConnectedExplodeable::OnExloded);
}

void ConnectedExplodeable::OnDestroyed() {
  if (Explodeable* e = _explodeable.get()) e->Exploded.Unsubscribe(this, &ConnectedExplodeable::OnExloded);
}

void ConnectedExplodeable::OnExloded(Explodeable*) { Trigger(); }

void ConnectedExplodeable::Trigger() {
  if (_triggered) return;
  // Set before the recursion, so props that list each other end the chain, and the Exploded event
  // raised by Explode below finds nothing left to do.
  _triggered = true;
  for (auto& ref : _adjacentObjects)
    if (ConnectedExplodeable* next = ref.get()) next->Trigger();
  if (Explodeable* e = _explodeable.get()) e->Explode();
}

}  // namespace game

using game::ConnectedExplodeable;
ENGINE_REGISTER_COMPONENT(ConnectedExplodeable)
