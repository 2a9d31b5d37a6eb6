#pragma once
// Fixed and configurable joints, both on Bullet's six-degree-of-freedom spring constraint
// (a fixed joint has every axis locked).
#include "WorldState.h"

#include <vector>

namespace engine::physics_detail {

class JointSystem {
 public:
  explicit JointSystem(WorldState& state) : _state(state) {}

  /// `body` and `connected` are resolved slots; `connected` may be kNone (the world).
  uint32_t Create(const ConfigurableJointDef& def, bool configurable, int32_t body, int32_t connected, JointId* id);
  void Destroy(uint32_t slot);
  /// Before a body goes: its own joints go with it, joints held by it fall back to the world.
  void OnBodyDestroyed(uint32_t body);
  void RemoveAllFromWorld();

  void SetConnected(uint32_t slot, int32_t connected);
  void SetEnabled(uint32_t slot, bool enabled);
  void SetDrive(uint32_t slot, JointDof dof, const JointDrive& drive);
  /// Bullet breaks on impulse; the threshold is the break force times the step.
  void RetuneBreaking();
  /// After a step: joints that broke in it are taken out of the world and listed.
  void CollectBreaks(std::vector<uint32_t>& broken);

 private:
  void Build(uint32_t slot);
  void Insert(uint32_t slot);
  void Remove(uint32_t slot);

  WorldState& _state;
};

}  // namespace engine::physics_detail
