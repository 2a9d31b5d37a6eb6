#pragma once
// Sits on the real Camera and shows the live virtual camera, blending when the live one
// changes: a custom blend for the pair of cameras (by object name, "*" for any), else the
// default one. It moves its object and sets the camera's field of view after every virtual
// camera has worked out its shot for the frame.
#include <engine/camera/CameraBlend.h>
#include <engine/camera/CameraBlender.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>

#include <string>
#include <vector>

namespace engine {

class Camera;
class VirtualCameraBase;

class CameraBrain final : public Component {
  ENGINE_TYPE(CameraBrain)
 public:
  struct CustomBlend {
    std::string from;  ///< Object name of the camera being left, or "*".
    std::string to;    ///< Object name of the camera going live, or "*".
    CameraBlendDef blend;
    void Fields(FieldVisitor& f);
  };

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The live camera (the target of a running blend).
  VirtualCameraBase* activeCamera() const { return _blender.target(); }
  bool isBlending() const { return _blender.isBlending(); }
  /// What the brain shows this frame.
  const CameraPose& pose() const { return _blender.pose(); }
  const CameraBlendDef& defaultBlend() const { return _defaultBlend; }
  void SetDefaultBlend(const CameraBlendDef& blend) { _defaultBlend = blend; }
  void SetCustomBlends(std::vector<CustomBlend> blends) { _customBlends = std::move(blends); }
  /// Blends run on real time while the game is paused (time scale 0) when set.
  void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }
  /// The blend used from one camera to another.
  CameraBlendDef BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const;

  /// Raised when a new camera goes live: (the new one, the one left or null).
  Event<CameraBrain, VirtualCameraBase*, VirtualCameraBase*> CameraActivated;

  /// The rig calls this once per frame with the top live candidate.
  void UpdateBrain(VirtualCameraBase* live);

 private:
  CameraBlendDef _defaultBlend;
  std::vector<CustomBlend> _customBlends;
  bool _ignoreTimeScale = false;
  Ref<Camera> _camera;
  CameraBlender _blender;
};

}  // namespace engine
