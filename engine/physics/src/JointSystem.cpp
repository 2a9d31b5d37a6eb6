/*
 * Builds a Bullet constraint for each joint record and moves it in and out of the dynamics world.
 * Create stores the record, Build makes the constraint from the bodies' current poses, and Insert
 * hands it to Bullet. The record owns the constraint while Bullet holds a plain pointer, so Remove
 * has to come before a rebuild or a destroy. After a step, CollectBreaks takes out the joints that
 * Bullet has switched off.
 */
#include "JointSystem.h"

#include "BulletConvert.h"

#include <engine/math/Mathf.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Bullet's XYZ order allows the middle (swing Y) angle within ±90 degrees only.
constexpr float kMaxSwingY = Mathf::PI * 0.5f - 0.01f;

// The joint frame in the body's space: X along `axis`, Y along `secondary` made orthogonal.
btTransform JointFrame(const ConfigurableJointDef& def) {
  Vector3 x = def.axis.normalized();
  if (x.sqrMagnitude() == 0) x = Vector3::right();
  Vector3 z = Vector3::Cross(x, def.secondaryAxis).normalized();
  // A secondary axis that is zero or parallel to X gives no cross product. World up stands in for
  // it, or right when X is itself close to vertical.
  if (z.sqrMagnitude() == 0) z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
  Vector3 y = Vector3::Cross(z, x);
  // btMatrix3x3 takes its elements row by row, so the three axes become the columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, ToBt(def.anchor));
}

// Bullet measures the linear offset of the connected side from the body; we state limits
// and targets as the body's offset from the connected side, the way the editor shows them.
// Its angles already read as the body's turn.
float UnitOf(bool angular) { return angular ? Mathf::Deg2Rad : -1.0f; }

void ApplyDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& d, bool angular) {
  float unit = UnitOf(angular);
  bool spring = d.spring > 0 || d.damper > 0;
  // Switched off explicitly as well, because SetDrive also runs this on a constraint that may
  // still have an earlier drive.
  c.enableSpring(index, spring);
  if (spring) {
    c.setStiffness(index, d.spring);
    c.setDamping(index, d.damper);
    // A linear target of 2 becomes -2; an angular target of 90 degrees becomes about 1.571
    // radians.
    c.setEquilibriumPoint(index, d.target * unit);
  }
  bool motor = d.maxMotorForce > 0;
  c.enableMotor(index, motor);
  if (motor) {
    c.setTargetVelocity(index, d.targetVelocity * unit);
    c.setMaxMotorForce(index, d.maxMotorForce);
  }
}

void ApplyAxis(btGeneric6DofSpring2Constraint& c, int index, const JointAxis& a, bool angular) {
  float unit = UnitOf(angular);
  float lo = a.low * unit, hi = a.high * unit;
  // Index 4 is the angular Y axis. A high limit of 120 degrees is 2.094 radians and is cut to
  // about 1.561, just under 90 degrees.
  if (index == 4) {
    lo = std::clamp(lo, -kMaxSwingY, kMaxSwingY);
    hi = std::clamp(hi, -kMaxSwingY, kMaxSwingY);
  }
  switch (a.motion) {
    case JointMotion::Locked: c.setLimit(index, 0, 0); break;
    // The negative linear unit swaps the ends: low -1 and high 3 become 1 and -3, which must reach
    // Bullet as -3 to 1, since low above high would mean no limit.
    case JointMotion::Limited: c.setLimit(index, std::min(lo, hi), std::max(lo, hi)); break;
    case JointMotion::Free: c.setLimit(index, 1, -1); break;  // low above high: no limit
  }
  ApplyDrive(c, index, a.drive, angular);
}

}  // namespace

uint32_t JointSystem::Create(const ConfigurableJointDef& def, bool configurable, int32_t body, int32_t connected,
                             JointId* id) {
  JointRecord record;
  record.def = def;
  record.configurable = configurable;
  record.body = body;
  record.connected = connected;
  uint32_t slot = _state.joints.Add(std::move(record), id);
  Build(slot);
  Insert(slot);
  return slot;
}

// Replaces the record's constraint and frees the old one, which must already be out of the world.
// For unrotated bodies at x = 5 and x = 2 with the anchor at x = 1, the joint sits at world x = 6,
// so the connected side's frame is at x = 4.
void JointSystem::Build(uint32_t slot) {
  JointRecord& j = _state.joints[slot];
  btRigidBody& a = *_state.bodies[j.body].rigidBody;
  btRigidBody& b = j.connected != kNone ? *_state.bodies[j.connected].rigidBody : btTypedConstraint::getFixedBody();
  btTransform frameA = JointFrame(j.def);
  // Anchor the other side where the joint is now, so a new joint holds the bodies as they are.
  btTransform frameB = b.getWorldTransform().inverse() * (a.getWorldTransform() * frameA);
  j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  for (int i = 0; i < 3; ++i) {
    ApplyAxis(*j.constraint, i, j.def.linear[i], false);
    ApplyAxis(*j.constraint, 3 + i, j.def.angular[i], true);
  }
  // With a step of 0.02 s, a break force of 500 gives a threshold of 10. An infinite force keeps
  // Bullet's default, which never breaks.
  if (std::isfinite(j.def.breakForce)) j.constraint->setBreakingImpulseThreshold(j.def.breakForce * _state.stepDt);
}

void JointSystem::Insert(uint32_t slot) {
  JointRecord& j = _state.joints[slot];
  // Nothing in this class clears `broken`, so a broken joint stays out even when it is reconnected
  // or enabled again.
  if (j.inWorld || !j.enabled || j.broken) return;
  // Bullet's second argument disables collisions between the linked bodies, hence the negation.
  _state.bullet.world().addConstraint(j.constraint.get(), !j.def.enableCollision);
  j.inWorld = true;
  _state.bodies[j.body].rigidBody->activate(true);
  if (j.connected != kNone) _state.bodies[j.connected].rigidBody->activate(true);
}

void JointSystem::Remove(uint32_t slot) {
  JointRecord& j = _state.joints[slot];
  if (!j.inWorld) return;
  _state.bullet.world().removeConstraint(j.constraint.get());
  j.inWorld = false;
  // Wakes both sides, or a sleeping body that the joint held up would stay hanging.
  _state.bodies[j.body].rigidBody->activate(true);
  if (j.connected != kNone) _state.bodies[j.connected].rigidBody->activate(true);
}

void JointSystem::Destroy(uint32_t slot) {
  Remove(slot);
  _state.joints.Remove(slot);
}

// Must run while the body still exists, because Remove wakes the bodies on both sides of the
// joint.
void JointSystem::OnBodyDestroyed(uint32_t body) {
  for (uint32_t i = 0; i < _state.joints.Capacity(); ++i) {
    if (!_state.joints.Alive(i)) continue;
    if (_state.joints[i].body == static_cast<int32_t>(body)) {
      Destroy(i);
    } else if (_state.joints[i].connected == static_cast<int32_t>(body)) {
      SetConnected(i, kNone);
    }
  }
}

// Only takes the constraints out of Bullet; the records and their constraints stay alive.
void JointSystem::RemoveAllFromWorld() {
  for (uint32_t i = 0; i < _state.joints.Capacity(); ++i) {
    if (_state.joints.Alive(i)) Remove(i);
  }
}

void JointSystem::SetConnected(uint32_t slot, int32_t connected) {
  // Comes before the new slot is stored, so that the old connected body is the one woken.
  Remove(slot);
  _state.joints[slot].connected = connected;
  Build(slot);
  Insert(slot);
}

void JointSystem::SetEnabled(uint32_t slot, bool enabled) {
  JointRecord& j = _state.joints[slot];
  // Without this, enabling a joint twice would rebuild a constraint that Bullet still points to.
  if (j.enabled == enabled) return;
  j.enabled = enabled;
  if (!enabled) {
    Remove(slot);
    return;
  }
  Build(slot);  // re-anchored where the bodies are now, as a newly connected joint
  Insert(slot);
}

void JointSystem::SetDrive(uint32_t slot, JointDof dof, const JointDrive& drive) {
  JointRecord& j = _state.joints[slot];
  int index = static_cast<int>(dof);
  // Degrees of freedom 0 to 2 are linear and 3 to 5 angular, so 4 selects angular[1].
  JointAxis& axis = index < 3 ? j.def.linear[index] : j.def.angular[index - 3];
  // Stored in the definition too, so a later Build keeps the drive.
  axis.drive = drive;
  ApplyDrive(*j.constraint, index, drive, index >= 3);
  _state.bodies[j.body].rigidBody->activate(true);
}

void JointSystem::RetuneBreaking() {
  for (uint32_t i = 0; i < _state.joints.Capacity(); ++i) {
    if (!_state.joints.Alive(i)) continue;
    JointRecord& j = _state.joints[i];
    // The threshold contains the step length, so it is set again when that changes: a force of 500
    // gives 10 at 0.02 s but 5 at 0.01 s.
    if (std::isfinite(j.def.breakForce)) j.constraint->setBreakingImpulseThreshold(j.def.breakForce * _state.stepDt);
  }
}

void JointSystem::CollectBreaks(std::vector<uint32_t>& broken) {
  for (uint32_t i = 0; i < _state.joints.Capacity(); ++i) {
    if (!_state.joints.Alive(i)) continue;
    JointRecord& j = _state.joints[i];
    // Bullet disables a constraint whose impulse reaches its threshold. Joints already out of the
    // world are skipped, so a break is listed once.
    if (!j.inWorld || j.constraint->isEnabled()) continue;
    Remove(i);
    j.broken = true;
    broken.push_back(i);
  }
}

}  // namespace engine::physics_detail
