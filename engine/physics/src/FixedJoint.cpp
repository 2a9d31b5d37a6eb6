/*
 * Fills a FixedJointDef from the component's settings and has the physics world create the joint;
 * it has no fields beyond those of Joint, so JointFields reports no change.
 */
#include <engine/physics/FixedJoint.h>
#include <engine/physics/PhysicsWorld.h>

namespace engine {

JointId FixedJoint::Create(PhysicsWorld& world, BodyId body, BodyId connected, Vector3 anchor) {
  FixedJointDef def;
  def.body = body;
  def.connectedBody = connected;
  def.anchor = anchor;
  def.breakForce = breakForce();
  def.enableCollision = enableCollision();
  def.userData = static_cast<Joint*>(this);
  return world.CreateFixedJoint(def);
}

bool FixedJoint::JointFields(FieldVisitor&) { return false; }

}  // namespace engine

using engine::FixedJoint;
ENGINE_REGISTER_COMPONENT(FixedJoint)
