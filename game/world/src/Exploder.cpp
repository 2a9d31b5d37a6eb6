/*
 * Sets off an Explodeable that sits on the very object this one collides with; its parents and
 * children are not searched.
 */
#include <game/world/Explodeable.h>
#include <game/world/Exploder.h>

#include <engine/core/Collision.h>
#include <engine/core/GameObject.h>

namespace game {

void Exploder::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (auto* e = collision.gameObject->GetComponent<Explodeable>()) e->Explode();
}

}  // namespace game

using game::Exploder;
ENGINE_REGISTER_COMPONENT(Exploder)
