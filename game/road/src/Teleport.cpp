/*
 * Switches the monster off and its trail on when a shape enters an entrance, and does the opposite
 * for any other type. The particles play in both cases.
 */
#include <game/road/RoadMovement.h>
#include <game/road/Teleport.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/Collider.h>
#include <game/monster/Shape.h>

namespace game {

void Teleport::Fields(engine::FieldVisitor& f) { f("_portParticls", _portParticls)("_type", _type); }

void Teleport::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (Shape* shape = other->gameObject()->GetComponent<Shape>()) StartTeleport(shape);
}

void Teleport::StartTeleport(Shape* shape) {
  if (!shape) return;
  if (_type == TeleportType::Entrance) {
    shape->EnableMonster(false);
    shape->EnableTrail(true);
  } else {
    shape->EnableMonster(true);
    shape->EnableTrail(false);
    // Gives the mover to the animation again and raises Moving. A shape with no RoadMovement found
    // through its parents just reappears.
    if (RoadMovement* mover = shape->GetComponentInParent<RoadMovement>()) mover->TeleportGlorm();
  }
  if (engine::ParticleSystem* particles = _portParticls.get()) particles->Play();
}

}  // namespace game

using game::Teleport;
ENGINE_REGISTER_COMPONENT(Teleport)
