/*
 * Calls ChangedDamage on its obstacle when an object carrying IShapeCollider enters the trigger.
 */
#include <game/world/IShapeCollider.h>
#include <game/world/Obstacle.h>
#include <game/world/ObstacleZone.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>

namespace game {

void ObstacleZone::Fields(engine::FieldVisitor& f) { f("_obstacle", _obstacle); }

void ObstacleZone::OnTriggerEnter(engine::Collider* other) {
  if (other) Enter(other->gameObject());
}

void ObstacleZone::Enter(engine::GameObject* other) {
  // The marker must be on the entering collider's own object; one found only on a parent does not
  // count.
  if (!other || !other->GetComponent<IShapeCollider>()) return;
  if (Obstacle* obstacle = _obstacle.get()) obstacle->ChangedDamage();
}

}  // namespace game

using game::ObstacleZone;
ENGINE_REGISTER_COMPONENT(ObstacleZone)
