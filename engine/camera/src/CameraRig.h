#pragma once
// The world's virtual cameras and brains, updated together once per frame after the
// after-every-frame callbacks: cameras deepest in the hierarchy first (so a state-driven
// camera reads its children's shots of this frame), then the brains.
#include <engine/core/World.h>

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCameraBase;
class CameraBrain;

class CameraRig final : public WorldExtension {
 public:
  CameraRig();
  ~CameraRig() override;
  static CameraRig& Get();

  void Add(VirtualCameraBase* camera);
  void Remove(VirtualCameraBase* camera);
  void Add(CameraBrain* brain);
  void Remove(CameraBrain* brain);
  /// The enabled top-level camera of highest priority, the most recently enabled on a tie.
  VirtualCameraBase* Live() const;
  void Update();

 private:
  World* _world;
  int _hook;
  uint64_t _activations = 0;
  std::vector<VirtualCameraBase*> _cameras;  // deepest first, then in enabling order
  std::vector<CameraBrain*> _brains;
};

}  // namespace engine
