/*
 * Scales the camera's follow offset and the focus point's local position with the monster's size,
 * so both change by one shared factor. A spawned monster supplies the Size; each late frame then
 * turns it into a target factor, eases towards it and writes both values from the bases captured
 * at creation.
 */
#include <game/fight/Character.h>
#include <game/monster/FollowGlormOnRoadCamera.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Size.h>

#include <engine/camera/VirtualCamera.h>
#include <engine/core/Fields.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include <algorithm>
#include <cmath>

namespace game {

void FollowGlormOnRoadCamera::Fields(engine::FieldVisitor& f) {
  f("_glormContainer", _glormContainer)("_camera", _camera)("_focus", _focus)("_baseSize", _baseSize)(
      "_exponent", _exponent)("_duration", _duration);
}

void FollowGlormOnRoadCamera::OnCreated() {
  // The bases are read once and stay untouched, so Apply always multiplies the original values and
  // the factor never compounds from frame to frame.
  if (engine::VirtualCamera* c = _camera.get()) _baseOffset = c->followOffset();
  if (engine::Transform* t = _focus.get()) _baseFocus = t->localPosition();
}

void FollowGlormOnRoadCamera::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) {
    c->CharacterInitialized.Subscribe(this, &FollowGlormOnRoadCamera::OnGlormInitialized);
    // Catches up on a monster spawned before this was enabled, whose event has already gone by.
    if (Character* glorm = c->character()) OnGlormInitialized(glorm);
  }
}

void FollowGlormOnRoadCamera::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &FollowGlormOnRoadCamera::OnGlormInitialized);
}

void FollowGlormOnRoadCamera::OnGlormInitialized(Character* glorm) {
  _size = glorm ? glorm->GetComponent<Size>() : nullptr;
  // A new monster is framed at once, not zoomed to from the last one's shot.
  _snap = true;
}

// With `_baseSize` 1 and `_exponent` 0.5, size 4 gives 2, doubling the offset. A non-positive size
// or base gives 1, which leaves the authored shot as it is and avoids dividing by zero.
float FollowGlormOnRoadCamera::ScaleFor(float size) const {
  if (_baseSize <= 0 || size <= 0) return 1.0f;
  return std::pow(size / _baseSize, _exponent);
}

void FollowGlormOnRoadCamera::OnLateFrame() {
  Size* size = _size.get();
  if (!size) return;
  const float target = ScaleFor(size->Value());
  if (_snap || _duration <= 0) {
    _scale = target;
    _snap = false;
  } else {
    // The same frame-rate independent approach the shots' damping uses: 95% in `_duration`.
    const float k = 1.0f - std::exp(-engine::Time::deltaTime() * 2.9957323f / _duration);
    _scale += (target - _scale) * std::clamp(k, 0.0f, 1.0f);
  }
  Apply();
}

void FollowGlormOnRoadCamera::Apply() {
  if (engine::VirtualCamera* c = _camera.get()) c->SetFollowOffset(_baseOffset * _scale);
  if (engine::Transform* t = _focus.get()) t->SetLocalPosition(_baseFocus * _scale);
}

}  // namespace game

using game::FollowGlormOnRoadCamera;
ENGINE_REGISTER_COMPONENT(FollowGlormOnRoadCamera)
