/*
 * Pulls the platform camera back as the monster grows. OnCreated records the offset the camera
 * starts with, and OnGlormInitialized divides the way from there to the configured target into
 * equal steps. Each IOSize change then tweens the offset one step further, held between the
 * starting offset and _maxCameraOffset. Without a CameraOffset component the writes are dropped
 * and reads give the base offset.
 */
#include <game/arena/FollowGlormOnPlatformCamera.h>
#include <game/arena/IOOffset.h>
#include <game/arena/IOSize.h>

#include <engine/camera/CameraOffset.h>
#include <engine/camera/VirtualCamera.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/tween/TransformTweens.h>
#include <engine/tween/Tweens.h>
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>

#include <algorithm>

namespace game {

void FollowGlormOnPlatformCamera::Fields(engine::FieldVisitor& f) {
  f("_glormContainer", _glormContainer)("_duration", _duration)("_maxOffsetStep", _maxOffsetStep)(
      "_maxCameraOffset", _maxCameraOffset);
}

void FollowGlormOnPlatformCamera::OnCreated() {
  _cameraOffset = GetComponent<engine::CameraOffset>();
  if (engine::CameraOffset* o = _cameraOffset.get()) _baseCameraOffset = o->offset();
}

void FollowGlormOnPlatformCamera::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) {
    c->CharacterInitialized.Subscribe(this, &FollowGlormOnPlatformCamera::OnGlormInitialized);
    // A character initialized before this subscription would not be announced again, so it is
    // picked up here. A known _size means that was already done.
    if (!_size && c->character()) OnGlormInitialized(c->character());
  }
  ListenToSize(true);
}

void FollowGlormOnPlatformCamera::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &FollowGlormOnPlatformCamera::OnGlormInitialized);
  ListenToSize(false);
  _tween.Kill();
}

void FollowGlormOnPlatformCamera::ListenToSize(bool on) {
  IOSize* size = _size.get();
  if (!size) return;
  if (on) size->Changed.Subscribe(this, &FollowGlormOnPlatformCamera::OnSizeChanged);
  else size->Changed.Unsubscribe(this, &FollowGlormOnPlatformCamera::OnSizeChanged);
}

// The step is the distance from the base offset to the target over Steps, so the target is an end
// position rather than an increment. X stays 0: growth moves the camera only in height and depth.
engine::Vector3 FollowGlormOnPlatformCamera::CalculateOffsetStep(engine::Vector3 maxOffsetStep) const {
  return {0, (maxOffsetStep.y - _baseCameraOffset.y) / Steps, (maxOffsetStep.z - _baseCameraOffset.z) / Steps};
}

// The limit may lie on either side of the base, and std::clamp needs its bounds in order. With a
// base z of -4 and a limit of -10, the range becomes -10 to -4.
engine::Vector3 FollowGlormOnPlatformCamera::Clamp(engine::Vector3 v) const {
  auto axis = [](float value, float base, float limit) {
    return std::clamp(value, std::min(base, limit), std::max(base, limit));
  };
  return {axis(v.x, _baseCameraOffset.x, _maxCameraOffset.x), axis(v.y, _baseCameraOffset.y, _maxCameraOffset.y),
          axis(v.z, _baseCameraOffset.z, _maxCameraOffset.z)};
}

engine::Vector3 FollowGlormOnPlatformCamera::CurrentOffset() const {
  const engine::CameraOffset* o = _cameraOffset.get();
  return o ? o->offset() : _baseCameraOffset;
}

void FollowGlormOnPlatformCamera::SetOffset(engine::Vector3 offset) {
  if (engine::CameraOffset* o = _cameraOffset.get()) o->SetOffset(offset);
}

void FollowGlormOnPlatformCamera::OnGlormInitialized(Character* glorm) {
  // Must come before _size is replaced, since _size is the only handle on the counter subscribed
  // to earlier.
  ListenToSize(false);
  _size = glorm->GetComponent<IOSize>();
  engine::Vector3 target = _maxOffsetStep;
  // The extra offset moves the target before the division, so it is spread over the steps instead
  // of being added to each one.
  if (const IOOffset* extra = glorm->GetComponent<IOOffset>()) target += engine::Vector3{0, extra->Value().y, extra->Value().z};
  _offsetStep = CalculateOffsetStep(target);
  if (engine::VirtualCamera* shot = GetComponent<engine::VirtualCamera>()) {
    // A follow or look-at target already set on the shot is kept.
    if (!shot->follow()) shot->SetFollow(glorm->transform());
    if (!shot->lookAt()) shot->SetLookAt(glorm->transform());
  }
  ListenToSize(isActiveAndEnabled());
  SetOffset(_baseCameraOffset + _offsetStep);
}

void FollowGlormOnPlatformCamera::OnSizeChanged() {
  // Measured from where the offset stands now, even in the middle of a tween.
  const engine::Vector3 end = Clamp(CurrentOffset() + _offsetStep);
  _tween.Kill();
  _tween = engine::TransformTweens::Bind(
      engine::Tweens::To([this] { return CurrentOffset(); }, [this](engine::Vector3 v) { SetOffset(v); }, end, _duration),
      this);
}

}  // namespace game

using game::FollowGlormOnPlatformCamera;
ENGINE_REGISTER_COMPONENT(FollowGlormOnPlatformCamera)
