/*
 * Translates a joint component's axes, limits and drives into a ConfigurableJointDef and sends
 * later changes to the physics world. Def does the whole translation; Create uses all of it,
 * ApplyDrives only the drives. Drives and targets can change on a living joint, while new motions
 * go through Rebuild. JointFields makes the same split for edits made through a visitor.
 */
#include <engine/core/Fields.h>
#include <engine/math/Mathf.h>
#include <engine/physics/ConfigurableJoint.h>
#include <engine/physics/PhysicsWorld.h>

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Turns into (-180, 180], so a target of 350 degrees drives the short way to -10.
float Wrapped(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

// maximumForce caps only the motor, not the spring. With a maximumForce of 50, a target speed of 2
// gives a motor force of 50 and a speed of 0 gives none, while spring and damper are passed on
// either way.
JointDrive Drive(const JointDriveSettings& s, float target, float targetVelocity) {
  JointDrive d;
  d.spring = s.positionSpring;
  d.damper = s.positionDamper;
  d.target = target;
  d.targetVelocity = targetVelocity;
  // A motor without a target speed would hold the axis still with all its force: only a
  // moving target turns it on.
  d.maxMotorForce = targetVelocity != 0 ? s.maximumForce : 0;
  return d;
}

}  // namespace

void SoftJointLimit::Fields(FieldVisitor& f) { f("limit", limit); }

void JointDriveSettings::Fields(FieldVisitor& f) {
  f("positionSpring", positionSpring)("positionDamper", positionDamper)("maximumForce", maximumForce);
}

// Returns true when an edit touched something that drives alone cannot update, and leaves the
// rebuild to the caller. An edit to drives or targets only is applied here and returns false.
bool ConfigurableJoint::JointFields(FieldVisitor& f) {
  // The tuple holds copies, so the snapshot survives the visitor writing to the members. A new
  // field must join one of the two tuples, or editing it goes unnoticed.
  auto frame = [this] {
    return std::tuple(_axis.x, _axis.y, _axis.z, _secondaryAxis.x, _secondaryAxis.y, _secondaryAxis.z, _xMotion,
                      _yMotion, _zMotion, _angularXMotion, _angularYMotion, _angularZMotion, _linearLimit,
                      _lowAngularXLimit, _highAngularXLimit, _angularYLimit, _angularZLimit);
  };
  auto drives = [this] {
    return std::tuple(_xDrive, _yDrive, _zDrive, _angularXDrive, _angularYZDrive, _targetPosition.x,
                      _targetPosition.y, _targetPosition.z, _targetRotation.x, _targetRotation.y,
                      _targetRotation.z, _targetRotation.w, _targetVelocity.x, _targetVelocity.y,
                      _targetVelocity.z, _targetAngularVelocity.x, _targetAngularVelocity.y,
                      _targetAngularVelocity.z);
  };
  auto frameBefore = frame();
  auto drivesBefore = drives();
  f("_axis", _axis)("_secondaryAxis", _secondaryAxis)("_xMotion", _xMotion)("_yMotion", _yMotion)(
      "_zMotion", _zMotion)("_angularXMotion", _angularXMotion)("_angularYMotion", _angularYMotion)(
      "_angularZMotion", _angularZMotion)("_linearLimit", _linearLimit)("_lowAngularXLimit", _lowAngularXLimit)(
      "_highAngularXLimit", _highAngularXLimit)("_angularYLimit", _angularYLimit)("_angularZLimit", _angularZLimit)(
      "_xDrive", _xDrive)("_yDrive", _yDrive)("_zDrive", _zDrive)("_angularXDrive", _angularXDrive)(
      "_angularYZDrive", _angularYZDrive)("_targetPosition", _targetPosition)("_targetRotation", _targetRotation)(
      "_targetVelocity", _targetVelocity)("_targetAngularVelocity", _targetAngularVelocity);
  // Checked first: when both groups changed, a joint built from Def carries the new drives as
  // well.
  if (frameBefore != frame()) return true;
  if (drivesBefore != drives()) ApplyDrives();
  return false;
}

// Leaves bodies, anchor and userData unset; Create fills them in, and ApplyDrives does not need
// them.
ConfigurableJointDef ConfigurableJoint::Def() const {
  ConfigurableJointDef def;
  def.axis = _axis;
  def.secondaryAxis = _secondaryAxis;
  const JointMotion linear[3] = {_xMotion, _yMotion, _zMotion};
  const JointDriveSettings* linearDrives[3] = {&_xDrive, &_yDrive, &_zDrive};
  for (int i = 0; i < 3; ++i) {
    def.linear[i].motion = linear[i];
    // One limit serves all three linear axes and is mirrored around zero: 0.5 allows -0.5 to 0.5.
    def.linear[i].low = -_linearLimit.limit;
    def.linear[i].high = _linearLimit.limit;
    def.linear[i].drive = Drive(*linearDrives[i], _targetPosition[i], _targetVelocity[i]);
  }
  Vector3 targetAngles = _targetRotation.eulerAngles();
  def.angular[0].motion = _angularXMotion;
  // Only angular X has separate ends, each taken with its own sign: -20 and 45 allow -20 to 45,
  // whereas 30 on Y allows -30 to 30.
  def.angular[0].low = _lowAngularXLimit.limit;
  def.angular[0].high = _highAngularXLimit.limit;
  def.angular[0].drive = Drive(_angularXDrive, Wrapped(targetAngles.x), _targetAngularVelocity.x);
  def.angular[1].motion = _angularYMotion;
  def.angular[1].low = -_angularYLimit.limit;
  def.angular[1].high = _angularYLimit.limit;
  // Y and Z share the spring, damper and force of one drive but keep their own target angle and
  // speed.
  def.angular[1].drive = Drive(_angularYZDrive, Wrapped(targetAngles.y), _targetAngularVelocity.y);
  def.angular[2].motion = _angularZMotion;
  def.angular[2].low = -_angularZLimit.limit;
  def.angular[2].high = _angularZLimit.limit;
  def.angular[2].drive = Drive(_angularYZDrive, Wrapped(targetAngles.z), _targetAngularVelocity.z);
  def.breakForce = breakForce();
  def.enableCollision = enableCollision();
  return def;
}

JointId ConfigurableJoint::Create(PhysicsWorld& world, BodyId body, BodyId connected, Vector3 anchor) {
  ConfigurableJointDef def = Def();
  def.body = body;
  def.connectedBody = connected;
  def.anchor = anchor;
  // The cast to Joint* matters because OnJointBreak turns the void pointer back into a Joint*, and
  // a base class may sit at a different address than the derived object.
  def.userData = static_cast<Joint*>(this);
  return world.CreateConfigurableJoint(def);
}

void ConfigurableJoint::ApplyDrives() {
  PhysicsWorld* world = physicsWorld();
  // With no live joint this does nothing; the values stay in the members and reach the joint when
  // Create calls Def.
  if (!world || jointId().IsNull() || !world->IsValid(jointId())) return;
  ConfigurableJointDef def = Def();
  for (int i = 0; i < 3; ++i) {
    world->SetJointDrive(jointId(), static_cast<JointDof>(i), def.linear[i].drive);
    // Degrees of freedom 0 to 2 are linear and 3 to 5 angular, so i = 1 sets 1 and 4.
    world->SetJointDrive(jointId(), static_cast<JointDof>(3 + i), def.angular[i].drive);
  }
}

void ConfigurableJoint::SetMotions(JointMotion x, JointMotion y, JointMotion z, JointMotion angularX,
                                   JointMotion angularY, JointMotion angularZ) {
  _xMotion = x;
  _yMotion = y;
  _zMotion = z;
  _angularXMotion = angularX;
  _angularYMotion = angularY;
  _angularZMotion = angularZ;
  // All six are stored before the one rebuild, so no joint is built from a half-changed set.
  Rebuild();
}

void ConfigurableJoint::SetTargetPosition(Vector3 metres) {
  _targetPosition = metres;
  ApplyDrives();
}

void ConfigurableJoint::SetTargetRotation(Quaternion rotation) {
  _targetRotation = rotation;
  ApplyDrives();
}

// A nonzero component switches that axis's motor on through Drive, and zero switches it off again.
void ConfigurableJoint::SetTargetVelocity(Vector3 metresPerSecond) {
  _targetVelocity = metresPerSecond;
  ApplyDrives();
}

void ConfigurableJoint::SetTargetAngularVelocity(Vector3 degreesPerSecond) {
  _targetAngularVelocity = degreesPerSecond;
  ApplyDrives();
}

void ConfigurableJoint::SetDrives(const JointDriveSettings& x, const JointDriveSettings& y,
                                  const JointDriveSettings& z, const JointDriveSettings& angularX,
                                  const JointDriveSettings& angularYZ) {
  _xDrive = x;
  _yDrive = y;
  _zDrive = z;
  _angularXDrive = angularX;
  _angularYZDrive = angularYZ;
  ApplyDrives();
}

}  // namespace engine

using engine::ConfigurableJoint;
ENGINE_REGISTER_COMPONENT(ConfigurableJoint)
