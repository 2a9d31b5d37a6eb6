/*
 * Computes a shot in three steps: follow, aim, then offset. The object's transform doubles as the
 * memory of the damping, as each update starts from where the last one left it. The first update
 * after enabling or a change of target skips damping.
 */
#include <engine/camera/CameraOffset.h>
#include <engine/camera/VirtualCamera.h>
#include <engine/core/Transform.h>

#include <cmath>

namespace engine {
namespace {

// The share of the remaining gap closed in `dt`, frame-rate independent: 95% in `seconds`.
float Approach(float dt, float seconds) { return 1.0f - std::exp(-dt * 2.9957323f / seconds); }

}  // namespace

void VirtualCamera::Fields(FieldVisitor& f) {
  f("_priority", _priority)("_follow", _follow)("_followOffset", _followOffset)(
      "_offsetInTargetSpace", _offsetInTargetSpace)("_lookAt", _lookAt)("_lookAtOffset", _lookAtOffset)(
      "_damping", _damping)("_lookAtDamping", _lookAtDamping)("_fieldOfView", _fieldOfView);
}

void VirtualCamera::OnEnabled() {
  _offset = GetComponent<CameraOffset>();
  VirtualCameraBase::OnEnabled();
}

// Either may be enabled first: each side tells the other.
void CameraOffset::OnEnabled() {
  if (auto* v = GetComponent<VirtualCamera>()) v->_offset = this;
}

void VirtualCamera::SetFollow(Transform* target) {
  if (target == _follow.get()) return;
  _follow = target;
  // The flag is shared, so a new follow target makes the aim snap too, and the reverse.
  _fresh = true;
}

void VirtualCamera::SetLookAt(Transform* target) {
  if (target == _lookAt.get()) return;
  _lookAt = target;
  _fresh = true;
}

void VirtualCamera::UpdateCamera(float dt) {
  Transform* t = transform();
  Vector3 pos = t->position();
  Quaternion rot = t->rotation();
  Transform* follow = _follow.get();
  Transform* lookAt = _lookAt.get();
  if (follow) {
    Vector3 desired = follow->position() + (_offsetInTargetSpace ? follow->rotation() * _followOffset : _followOffset);
    // With a damping of 0.3 and a frame of 0.1 seconds, about 63% of the gap closes.
    pos = (_fresh || _damping <= 0) ? desired : Vector3::Lerp(pos, desired, Approach(dt, _damping));
  }
  if (lookAt) {
    // Aims from the damped position, so the target stays centred while the camera lags.
    Vector3 dir = lookAt->position() + _lookAtOffset - pos;
    // With the target practically at the camera there is no direction to look in, so the rotation
    // is kept.
    if (dir.sqrMagnitude() > 1e-8f) {
      Quaternion desired = Quaternion::LookRotation(dir);
      rot = (_fresh || _lookAtDamping <= 0) ? desired : Quaternion::Slerp(rot, desired, Approach(dt, _lookAtDamping));
    }
  }
  if (follow || lookAt) t->SetPositionAndRotation(pos, rot);
  _pose = {pos, rot, _fieldOfView};
  // Added to the pose and not to the transform; otherwise the next update would start from the
  // shifted place and the offset would pile up.
  if (CameraOffset* o = _offset.get())
    if (o->isActiveAndEnabled()) _pose.position = _pose.position + rot * o->offset();
}

}  // namespace engine

using engine::CameraOffset;
using engine::VirtualCamera;
ENGINE_REGISTER_COMPONENT(VirtualCamera)
ENGINE_REGISTER_COMPONENT(CameraOffset)
