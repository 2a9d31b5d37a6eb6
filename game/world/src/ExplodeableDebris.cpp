/*
 * Passes a piece's collisions on to the Explodeable given by SetOwner, whose CollideWith decides
 * what breaks; with no owner, contacts are ignored.
 */
#include <game/world/Explodeable.h>
#include <game/world/ExplodeableDebris.h>

#include <engine/core/Collision.h>

namespace game {

void ExplodeableDebris::SetOwner(Explodeable* owner) { _owner = owner; }

void ExplodeableDebris::OnCollisionEnter(const engine::Collision& collision) {
  if (Explodeable* owner = _owner.get()) owner->CollideWith(collision.gameObject);
}

}  // namespace game

using game::ExplodeableDebris;
ENGINE_REGISTER_COMPONENT(ExplodeableDebris)
