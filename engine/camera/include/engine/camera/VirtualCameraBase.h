#pragma once
// A shot the real camera can show: its pose is worked out once per frame after every
// after-every-frame callback, then a CameraBrain shows the live one. The live camera is the
// enabled one of highest priority (the most recently enabled on a tie) among those that no
// StateDrivenCamera above them manages.
#include <engine/camera/CameraPose.h>
#include <engine/core/Component.h>

#include <cstdint>

namespace engine {

class StateDrivenCamera;

class VirtualCameraBase : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  int priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  /// The shot as of this frame's camera update.
  const CameraPose& pose() const { return _pose; }
  /// Shown now by a brain, directly or through the state-driven camera that manages it
  /// (both ends of a blend are live).
  bool isLive() const { return _live; }
  /// The state-driven camera above this one that chooses when it is shown; null at the top.
  StateDrivenCamera* manager() const { return _manager; }

  /// Works out this frame's pose; `dt` is the frame's scaled time. The rig calls it.
  virtual void UpdateCamera(float dt) = 0;

 protected:
  int _priority = 10;
  CameraPose _pose;
  /// Set when enabled: the first update after it places the shot without damping.
  bool _fresh = true;

 private:
  friend class CameraRig;
  friend class CameraBrain;
  friend class StateDrivenCamera;
  /// Marks this shot as shown; a state-driven camera marks the children it shows too.
  virtual void MarkLive() { _live = true; }

  StateDrivenCamera* _manager = nullptr;
  uint64_t _activation = 0;
  int _depth = 0;
  bool _live = false;
};

}  // namespace engine
