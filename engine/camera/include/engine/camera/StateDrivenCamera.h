#pragma once
// Chooses among the virtual cameras below it by the state an Animator is in: each
// instruction maps a state name to a camera and the blend that goes to it. Game code drives
// the shot by setting the animator's triggers ("FollowOnRoad", "Finish"...); the state-driven
// camera follows the state and is itself one shot for the brain.
//
// Without an animator (or before its state maps to anything) SetLiveCamera picks the child
// by name; the animator takes over again at its next change of state.
#include <engine/camera/CameraBlend.h>
#include <engine/camera/CameraBlender.h>
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

class StateDrivenCamera final : public VirtualCameraBase {
  ENGINE_TYPE(StateDrivenCamera)
 public:
  struct Instruction {
    std::string state;  ///< The state's name on the watched layer.
    Ref<VirtualCameraBase> camera;
    /// The blend into this camera; a negative duration uses `_defaultBlend`.
    CameraBlendDef blend{BlendEase::EaseInOut, -1.0f};
    void Fields(FieldVisitor& f);
  };

  StateDrivenCamera();
  ~StateDrivenCamera() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  Animator* animator() const { return _animator.get(); }
  void SetAnimator(Animator* animator);
  int layer() const { return _layer; }
  const std::vector<Instruction>& instructions() const { return _instructions; }
  void SetInstructions(std::vector<Instruction> instructions);
  const CameraBlendDef& defaultBlend() const { return _defaultBlend; }
  void SetDefaultBlend(const CameraBlendDef& blend) { _defaultBlend = blend; }

  /// Shows the child camera of that object name (with the blend its instruction gives, or the
  /// default one); false when no child camera has the name.
  bool SetLiveCamera(std::string_view name);
  bool SetLiveCamera(VirtualCameraBase* camera);
  /// The child shown now (the target of a running blend).
  VirtualCameraBase* liveChild() const { return _blender.target(); }
  bool isBlending() const { return _blender.isBlending(); }
  /// The cameras below this one that it manages, in hierarchy order.
  const std::vector<VirtualCameraBase*>& childCameras() const { return _children; }

  void UpdateCamera(float dt) override;

 private:
  friend class VirtualCameraBase;
  const CameraBlendDef& BlendInto(const VirtualCameraBase* camera) const;
  void Show(VirtualCameraBase* camera);
  void FollowAnimator();
  void MarkLive() override;
  void Adopt(VirtualCameraBase* child);
  void RefreshHashes();

  Ref<Animator> _animator;
  int _layer = 0;
  std::vector<Instruction> _instructions;
  CameraBlendDef _defaultBlend{BlendEase::EaseInOut, 0.5f};

  std::vector<int> _stateHashes;  // per instruction
  std::vector<VirtualCameraBase*> _children;
  int _lastState = 0;
  CameraBlender _blender;
};

}  // namespace engine
