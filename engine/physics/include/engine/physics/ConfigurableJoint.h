#pragma once
// Six degrees of freedom in the joint's frame (X along `_axis`, Y along `_secondaryAxis`),
// each Locked (0), Limited (1) or Free (2), with springs driving towards targets: the limbs
// of a ragdoll. Angles are degrees; linear limits are symmetric (±`_linearLimit`), the
// angular X limit runs from `_lowAngularXLimit` to `_highAngularXLimit`, Y and Z swing
// ±their limit (Y at most 90). Motions, limits and axes reconnect the joint when changed;
// drives and targets change in place.
//   {"type": "ConfigurableJoint", "fields": {"_connectedBody": "@spine", "_angularXMotion": 1,
//    "_lowAngularXLimit": {"limit": -30}, "_highAngularXLimit": {"limit": 60}}}
#include <engine/core/TypeRegistry.h>
#include <engine/physics/Joint.h>
#include <engine/math/Quaternion.h>

#include <limits>

namespace engine {

class FieldVisitor;

/// One limit value: metres for the linear limit, degrees for angular ones.
struct SoftJointLimit {
  float limit = 0;
  void Fields(FieldVisitor& f);
  friend bool operator==(const SoftJointLimit&, const SoftJointLimit&) = default;
};

/// A spring towards the target on one axis (or on both swing axes for the YZ drive).
struct JointDriveSettings {
  float positionSpring = 0;   ///< N/m or N·m/rad; 0 with no damper turns the drive off
  float positionDamper = 0;   ///< N·s/m or N·m·s/rad
  /// Caps the motor that drives towards the target velocity.
  float maximumForce = std::numeric_limits<float>::max();
  void Fields(FieldVisitor& f);
  friend bool operator==(const JointDriveSettings&, const JointDriveSettings&) = default;
};

class ConfigurableJoint final : public Joint {
  ENGINE_TYPE(ConfigurableJoint)
 public:
  JointMotion xMotion() const { return _xMotion; }
  JointMotion yMotion() const { return _yMotion; }
  JointMotion zMotion() const { return _zMotion; }
  JointMotion angularXMotion() const { return _angularXMotion; }
  JointMotion angularYMotion() const { return _angularYMotion; }
  JointMotion angularZMotion() const { return _angularZMotion; }
  /// Reconnects the joint where the bodies are now.
  void SetMotions(JointMotion x, JointMotion y, JointMotion z, JointMotion angularX, JointMotion angularY,
                  JointMotion angularZ);

  /// Where the linear drives pull the body, metres from the connected side in joint axes.
  Vector3 targetPosition() const { return _targetPosition; }
  void SetTargetPosition(Vector3 metres);
  /// The turn the angular drives pull towards, in joint axes.
  Quaternion targetRotation() const { return _targetRotation; }
  void SetTargetRotation(Quaternion rotation);
  /// m/s for the linear motors, degrees/s for the angular ones (used with maximumForce).
  void SetTargetVelocity(Vector3 metresPerSecond);
  void SetTargetAngularVelocity(Vector3 degreesPerSecond);
  void SetDrives(const JointDriveSettings& x, const JointDriveSettings& y, const JointDriveSettings& z,
                 const JointDriveSettings& angularX, const JointDriveSettings& angularYZ);

 protected:
  JointId Create(PhysicsWorld& world, BodyId body, BodyId connected, Vector3 anchor) override;
  bool JointFields(FieldVisitor& f) override;

 private:
  ConfigurableJointDef Def() const;
  void ApplyDrives();

  Vector3 _axis{1, 0, 0};
  Vector3 _secondaryAxis{0, 1, 0};
  JointMotion _xMotion = JointMotion::Free;
  JointMotion _yMotion = JointMotion::Free;
  JointMotion _zMotion = JointMotion::Free;
  JointMotion _angularXMotion = JointMotion::Free;
  JointMotion _angularYMotion = JointMotion::Free;
  JointMotion _angularZMotion = JointMotion::Free;
  SoftJointLimit _linearLimit;
  SoftJointLimit _lowAngularXLimit;
  SoftJointLimit _highAngularXLimit;
  SoftJointLimit _angularYLimit;
  SoftJointLimit _angularZLimit;
  JointDriveSettings _xDrive;
  JointDriveSettings _yDrive;
  JointDriveSettings _zDrive;
  JointDriveSettings _angularXDrive;
  JointDriveSettings _angularYZDrive;
  Vector3 _targetPosition;
  Quaternion _targetRotation;
  Vector3 _targetVelocity;
  Vector3 _targetAngularVelocity;
};

}  // namespace engine
