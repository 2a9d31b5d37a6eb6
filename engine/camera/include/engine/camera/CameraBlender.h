#pragma once
// Goes over from the shot shown now to a new camera's: the camera being left keeps moving
// while the blend runs; a blend cut short by another switch starts from the pose it had
// reached.
#include <engine/camera/CameraBlend.h>
#include <engine/camera/CameraPose.h>
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/Object.h>

namespace engine {

class CameraBlender {
 public:
  /// Shows `camera` from now on, blending as `blend` says (the first camera is always a cut).
  /// Null keeps the last pose standing.
  void SetTarget(VirtualCameraBase* camera, const CameraBlendDef& blend);
  /// Advances the blend by `dt` seconds and reads the cameras' poses of this frame.
  void Update(float dt);

  const CameraPose& pose() const { return _result; }
  bool hasPose() const { return _hasPose; }
  VirtualCameraBase* target() const { return _to.get(); }
  /// The camera being left while it still exists; null when the blend starts from a fixed pose.
  VirtualCameraBase* blendingFrom() const { return _blending ? _from.get() : nullptr; }
  bool isBlending() const { return _blending; }
  /// Eased weight of the target, 0..1 (1 when not blending).
  float weight() const { return _weight; }

 private:
  Ref<VirtualCameraBase> _to, _from;
  CameraPose _fromPose, _result;
  CameraBlendDef _blend;
  float _elapsed = 0;
  float _weight = 1;
  bool _blending = false;
  bool _hasPose = false;
};

}  // namespace engine
