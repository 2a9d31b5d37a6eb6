#pragma once
// A shot that follows a target at an offset and aims at a look-at target. Without a follow
// target the shot stays where its object is; without a look-at target it keeps the object's
// rotation. The object is moved to the shot, so children ride along.
//
//   {"type": "VirtualCamera", "fields": {"_priority": 10, "_follow": "@monster",
//    "_followOffset": [0, 6, -9], "_lookAt": "@focus", "_damping": 0.3}}
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class CameraOffset;
class Transform;

class VirtualCamera final : public VirtualCameraBase {
  ENGINE_TYPE(VirtualCamera)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;

  Transform* follow() const { return _follow.get(); }
  void SetFollow(Transform* target);
  /// From the follow target to the camera: world axes, or the target's own when
  /// `offsetInTargetSpace` is set. Metres.
  Vector3 followOffset() const { return _followOffset; }
  void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
  bool offsetInTargetSpace() const { return _offsetInTargetSpace; }
  void SetOffsetInTargetSpace(bool on) { _offsetInTargetSpace = on; }
  Transform* lookAt() const { return _lookAt.get(); }
  void SetLookAt(Transform* target);
  /// Added to the look-at target's position (world axes).
  Vector3 lookAtOffset() const { return _lookAtOffset; }
  void SetLookAtOffset(Vector3 offset) { _lookAtOffset = offset; }
  /// Seconds the shot takes to close 95% of a jump of its follow target (0 = rigid).
  float damping() const { return _damping; }
  void SetDamping(float seconds) { _damping = seconds; }
  /// The same for turning towards the look-at target.
  float lookAtDamping() const { return _lookAtDamping; }
  void SetLookAtDamping(float seconds) { _lookAtDamping = seconds; }
  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

  void UpdateCamera(float dt) override;

 private:
  friend class CameraOffset;
  Ref<Transform> _follow;
  Vector3 _followOffset{0, 5, -10};
  bool _offsetInTargetSpace = false;
  Ref<Transform> _lookAt;
  Vector3 _lookAtOffset;
  float _damping = 0;
  float _lookAtDamping = 0;
  float _fieldOfView = 60.0f;
  Ref<CameraOffset> _offset;
};

}  // namespace engine
