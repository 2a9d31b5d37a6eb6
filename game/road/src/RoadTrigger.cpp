/*
 * Raises GlormEntered when a collider enters whose own object carries a Shape; a Shape on a parent
 * or child of that object does not count.
 */
#include <game/road/RoadTrigger.h>

#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>
#include <game/monster/Shape.h>

namespace game {

void RoadTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other) Enter(other->gameObject());
}

void RoadTrigger::Enter(const engine::GameObject* other) {
  if (other && other->GetComponent<Shape>()) GlormEntered.Raise();
}

}  // namespace game

using game::RoadTrigger;
ENGINE_REGISTER_COMPONENT(RoadTrigger)
