/*
 * Keeps one shown pose and moves it towards the target camera's. Setting a target only records
 * where the blend starts; the pose itself changes in the update, which has to run each frame after
 * the cameras' own.
 */
#include <engine/camera/CameraBlender.h>
#include <engine/camera/VirtualCameraBase.h>

namespace engine {

void CameraBlender::SetTarget(VirtualCameraBase* camera, const CameraBlendDef& blend) {
  if (camera == _to.get()) return;
  if (!camera) {
    _to.Reset();
    _blending = false;
    _weight = 1;
    return;
  }
  // With no pose shown yet there is nothing to blend from, so the first target cuts.
  if (!_hasPose || blend.IsCut()) {
    _to.Reset(camera);
    _from.Reset();
    _blending = false;
    _weight = 1;
    return;
  }
  // A blend cut short starts the next one from where it got to, not from either camera.
  if (_blending) _from.Reset();
  else _from = _to;
  _fromPose = _result;
  _to.Reset(camera);
  _blend = blend;
  _elapsed = 0;
  _weight = 0;
  _blending = true;
}

void CameraBlender::Update(float dt) {
  VirtualCameraBase* to = _to.get();
  if (!to) {
    _blending = false;
    return;
  }
  if (!_blending) {
    _result = to->pose();
    _hasPose = true;
    return;
  }
  _elapsed += dt;
  // If the camera being left is destroyed, its last pose read stays as the start.
  if (VirtualCameraBase* from = _from.get()) _fromPose = from->pose();
  if (_elapsed >= _blend.duration) {
    _blending = false;
    _from.Reset();
    _weight = 1;
    _result = to->pose();
    return;
  }
  _weight = _blend.Weight(_elapsed);
  _result = CameraPose::Lerp(_fromPose, to->pose(), _weight);
}

}  // namespace engine
