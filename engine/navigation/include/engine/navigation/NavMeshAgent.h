#pragma once
// Walks its object over the world's navigation mesh, steered with every other agent by
// one crowd. The crowd owns the position while the agent is enabled: move it with Warp.
//   {"type": "NavMeshAgent", "fields": {"_speed": 3.5, "_acceleration": 8, "_stoppingDistance": 0,
//    "_radius": 0.5, "_height": 2, "_baseOffset": 0, "_avoidance": true, "_optimizePath": true,
//    "_updateRotation": true, "_neighbourRange": 0}}
// `_baseOffset`: how far above the mesh the object's origin stands (a capsule's centre).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/navigation/NavCrowd.h>
#include <engine/navigation/NavMesh.h>

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
  ENGINE_TYPE(NavMeshAgent)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// False (status Invalid, the agent stops) when the destination is off the mesh or the
  /// agent is not on one; asked before the world has a mesh, it is asked again when one loads.
  bool SetDestination(Vector3 destination);
  Vector3 destination() const { return _destination; }
  void ResetPath();
  /// Places the agent at once; false when `position` is off the mesh.
  bool Warp(Vector3 position);

  NavPathStatus pathStatus() const;
  bool pathPending() const { return pathStatus() == NavPathStatus::Pending; }
  bool hasPath() const;
  float remainingDistance() const;
  Vector3 velocity() const;
  bool isOnNavMesh() const { return _id >= 0; }

  float speed() const { return _speed; }
  void SetSpeed(float speed);
  float acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  /// Steering around other agents ahead of time; off, agents still keep apart.
  bool avoidance() const { return _avoidance; }
  void SetAvoidance(bool on);
  /// Turns the object to face where it walks (off for upright figures whose look is their own).
  bool updateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool on) { _updateRotation = on; }
  /// See NavAgentParams::neighbourRange.
  float neighbourRange() const { return _neighbourRange; }
  void SetNeighbourRange(float metres);
  /// See NavAgentParams::optimizePath.
  bool optimizePath() const { return _optimizePath; }
  void SetOptimizePath(bool on);
  float baseOffset() const { return _baseOffset; }
  void SetBaseOffset(float offset) { _baseOffset = offset; }

 private:
  friend class NavigationSystem;
  void PushParams();
  NavAgentParams Params() const;

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  float _baseOffset = 0.0f;
  bool _avoidance = true;
  bool _optimizePath = true;
  bool _updateRotation = true;
  float _neighbourRange = 0.0f;
  Vector3 _destination;
  NavCrowd* liveCrowd() const;
  NavigationSystem* _system = nullptr;  // while enabled
  int _id = -1;  // crowd slot
  bool _wantsPath = false;  // a destination asked for before the agent was on a mesh
};

}  // namespace engine
