#pragma once
// Agents walking one NavMesh together: one Detour crowd, advanced once per frame for all
// of them (paths, steering, separation and collision with each other, staying on the mesh).
#include <engine/math/Vector.h>
#include <engine/navigation/NavMesh.h>

#include <memory>

namespace engine {

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  /// Stops this far from the destination.
  float stoppingDistance = 0.0f;
  /// Steer around nearby agents ahead of time (costs time per agent); separation and
  /// non-overlap hold either way.
  bool avoidance = true;
  /// Shortcut the path by what is visible and re-plan the corridor locally as the agent
  /// goes (a raycast per agent per frame). Paths found whole are already shortest over
  /// their polygons: crowds that only walk such paths save the cost.
  bool optimizePath = true;
  /// Metres within which other agents are seen (separation, collision, avoidance); 0 means
  /// twelve radii. Fewer neighbours cost less per frame; without avoidance a few radii do.
  float neighbourRange = 0.0f;
};

using NavAgentId = int;  // -1 = none

class NavCrowd {
 public:
  /// Agents at most `maxAgents`, none wider than `maxAgentRadius`.
  NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// At the nearest point on the mesh; -1 when the position is off the mesh or the crowd is full.
  NavAgentId AddAgent(Vector3 position, const NavAgentParams& params);
  void RemoveAgent(NavAgentId id);
  void SetParams(NavAgentId id, const NavAgentParams& params);

  /// Starts walking to the destination's nearest point on the mesh. Invalid (and the agent
  /// stops) when the destination is off the mesh; otherwise Pending until the next Update.
  NavPathStatus SetDestination(NavAgentId id, Vector3 destination);
  /// Drops the path; the agent slows to a stop.
  void Stop(NavAgentId id);
  /// Moves the agent at once (no path, no velocity); false when `position` is off the mesh.
  bool Warp(NavAgentId id, Vector3 position);

  NavPathStatus pathStatus(NavAgentId id) const;
  bool hasPath(NavAgentId id) const;
  /// Along the path's corners still ahead (a lower bound while the path is long).
  float remainingDistance(NavAgentId id) const;
  Vector3 position(NavAgentId id) const;
  Vector3 velocity(NavAgentId id) const;
  bool valid(NavAgentId id) const;
  int agentCount() const;

  /// Advances every agent by `dt` seconds, and applies pending obstacle changes first.
  void Update(float dt);

  NavMesh& mesh() { return _mesh; }

 private:
  struct Impl;
  NavMesh& _mesh;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
