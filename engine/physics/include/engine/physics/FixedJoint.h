#pragma once
// Holds its Rigidbody to the connected body (or the world) as they are when it connects:
// debris glued to a prop, a mover dragging the body it is fixed to.
//   {"type": "FixedJoint", "fields": {"_connectedBody": "@monsterBody", "_breakForce": 500}}
#include <engine/core/TypeRegistry.h>
#include <engine/physics/Joint.h>

namespace engine {

class FixedJoint final : public Joint {
  ENGINE_TYPE(FixedJoint)

 protected:
  JointId Create(PhysicsWorld& world, BodyId body, BodyId connected, Vector3 anchor) override;
  bool JointFields(FieldVisitor& f) override;
};

}  // namespace engine
