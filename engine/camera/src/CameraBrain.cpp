/*
 * Puts the chosen virtual camera's shot on the real camera. The rig hands over the live candidate
 * each frame; a change picks a blend and raises the event, then the blender advances and its pose
 * goes to this object's transform and the camera's field of view.
 */
#include <engine/camera/CameraBrain.h>
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>

#include "CameraRig.h"

namespace engine {

void CameraBrain::CustomBlend::Fields(FieldVisitor& f) { f("from", from)("to", to)("blend", blend); }

void CameraBrain::Fields(FieldVisitor& f) {
  f("_defaultBlend", _defaultBlend)("_customBlends", _customBlends)("_ignoreTimeScale", _ignoreTimeScale);
}

void CameraBrain::OnEnabled() {
  _camera = GetComponent<Camera>();
  CameraRig::Get().Add(this);
}

void CameraBrain::OnDisabled() { CameraRig::Get().Remove(this); }

CameraBlendDef CameraBrain::BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const {
  // Nothing to leave means a cut, whatever the custom blends say.
  if (!from || !to) return {BlendEase::Cut, 0};
  // The most specific entry wins: both names, then the camera left, then the one going live.
  const std::string& f = from->gameObject()->name();
  const std::string& t = to->gameObject()->name();
  const CustomBlend* best = nullptr;
  int bestScore = 0;
  for (const CustomBlend& b : _customBlends) {
    bool fromMatch = b.from == f, toMatch = b.to == t;
    if (!(fromMatch || b.from == "*") || !(toMatch || b.to == "*")) continue;
    // Scores: both names 4, only the camera left 3, only the one going live 2, two wildcards 1.
    // The strict comparison below lets the earlier entry win a tie.
    int score = 1 + (fromMatch ? 2 : 0) + (toMatch ? 1 : 0);
    if (score > bestScore) {
      best = &b;
      bestScore = score;
    }
  }
  return best ? best->blend : _defaultBlend;
}

void CameraBrain::UpdateBrain(VirtualCameraBase* live) {
  VirtualCameraBase* previous = _blender.target();
  // A null candidate keeps the old target, so the shot stays with it.
  if (live && live != previous) {
    _blender.SetTarget(live, BlendBetween(previous, live));
    CameraActivated.Raise(live, previous);
  }
  _blender.Update(_ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (!_blender.hasPose()) return;
  // The rig cleared the live flags earlier this frame; both ends of a blend get theirs back here.
  if (VirtualCameraBase* c = _blender.target()) c->MarkLive();
  if (VirtualCameraBase* c = _blender.blendingFrom()) c->MarkLive();
  const CameraPose& p = _blender.pose();
  transform()->SetPositionAndRotation(p.position, p.rotation);
  if (Camera* cam = _camera.get()) cam->SetFieldOfView(p.fieldOfView);
}

}  // namespace engine

using engine::CameraBrain;
ENGINE_REGISTER_COMPONENT(CameraBrain)
