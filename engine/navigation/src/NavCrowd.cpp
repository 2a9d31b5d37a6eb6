/*
 * Steers agents over a navigation mesh with Detour's crowd and adds a stopping distance of its
 * own. An agent's id is its slot index in the crowd, and the same index reaches the per-slot
 * arrays kept beside it. Destinations are handed to the crowd as requests, which later Update
 * calls turn into paths and movement. A stored status overrides Detour's target state when the two
 * are merged for the caller, so each new request, stop or warp has to reset it.
 */
#include "NavMeshImpl.h"

#include <engine/navigation/NavCrowd.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <vector>

namespace engine {

struct NavCrowd::Impl {
  dtCrowd* crowd = nullptr;
  // Ours, per agent slot: what Detour does not keep.
  std::vector<float> stoppingDistance;
  // None means "ask Detour"; another value wins in pathStatus. Update also stores Complete here on
  // arrival.
  std::vector<NavPathStatus> status;  // Invalid when a destination was off the mesh
  // Live agents only: Detour's getAgentCount gives the number of slots, used or not.
  int count = 0;
  ~Impl() { dtFreeCrowd(crowd); }
};

namespace {

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  // Zero or less picks twelve radii: a radius of 0.5 looks for neighbours within 6 units.
  d.collisionQueryRange = p.neighbourRange > 0 ? p.neighbourRange : p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
  if (p.optimizePath) d.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  return d;
}

}  // namespace

// The arrays get one entry per slot, so an id that passes valid() can index them directly. The
// crowd keeps the raw dtNavMesh pointer, so the mesh must outlive this object.
NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius) : _mesh(mesh), _impl(std::make_unique<Impl>()) {
  _impl->crowd = dtAllocCrowd();
  _impl->crowd->init(maxAgents, maxAgentRadius, mesh.impl().mesh);
  // Agents use filter 0 because ToDetour leaves their filter type zeroed.
  _impl->crowd->getEditableFilter(0)->setIncludeFlags(nav::kWalkableFlag);
  _impl->stoppingDistance.assign(maxAgents, 0);
  _impl->status.assign(maxAgents, NavPathStatus::None);
}

NavCrowd::~NavCrowd() = default;

// An inactive slot fails as well as an index out of range. Detour reuses freed slots, so an id
// kept after RemoveAgent may come to name another agent.
bool NavCrowd::valid(NavAgentId id) const {
  if (id < 0 || id >= _impl->crowd->getAgentCount()) return false;
  const dtCrowdAgent* a = _impl->crowd->getAgent(id);
  return a && a->active;
}

// The agent starts at the nearest mesh point, not at the given position. Returns -1 when no
// polygon lies within 2 units sideways and 4 up or down, or when every slot is taken.
NavAgentId NavCrowd::AddAgent(Vector3 position, const NavAgentParams& params) {
  dtPolyRef ref;
  float p[3];
  if (!_mesh.impl().FindPoly(position, {2, 4, 2}, &ref, p)) return -1;
  dtCrowdAgentParams d = ToDetour(params);
  int id = _impl->crowd->addAgent(p, &d);
  if (id < 0) return -1;
  // A reused slot still holds its former agent's values, so both are overwritten.
  _impl->stoppingDistance[id] = params.stoppingDistance;
  _impl->status[id] = NavPathStatus::None;
  ++_impl->count;
  return id;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  if (!valid(id)) return;
  _impl->crowd->removeAgent(id);
  --_impl->count;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  if (!valid(id)) return;
  dtCrowdAgentParams d = ToDetour(params);
  _impl->crowd->updateAgentParameters(id, &d);
  _impl->stoppingDistance[id] = params.stoppingDistance;
}

// Pending only says that the request was accepted; pathStatus tells later how it turned out.
NavPathStatus NavCrowd::SetDestination(NavAgentId id, Vector3 destination) {
  if (!valid(id)) return NavPathStatus::Invalid;
  dtPolyRef ref;
  float p[3];
  if (!_mesh.impl().FindPoly(destination, {1, 2, 1}, &ref, p) || !_impl->crowd->requestMoveTarget(id, ref, p)) {
    // A refused destination also cancels the previous one, so the agent doesn't keep walking
    // there. Detour then reports no target, which is why Invalid is stored.
    _impl->crowd->resetMoveTarget(id);
    _impl->status[id] = NavPathStatus::Invalid;
    return NavPathStatus::Invalid;
  }
  // Clears an earlier Invalid or Complete that would hide the progress of the new request.
  _impl->status[id] = NavPathStatus::None;
  return NavPathStatus::Pending;
}

void NavCrowd::Stop(NavAgentId id) {
  if (!valid(id)) return;
  _impl->crowd->resetMoveTarget(id);
  _impl->status[id] = NavPathStatus::None;
}

// On failure the agent stays where it was, with its path intact. On success its target is dropped,
// so the caller must set a destination again.
bool NavCrowd::Warp(NavAgentId id, Vector3 position) {
  if (!valid(id)) return false;
  dtPolyRef ref;
  float p[3];
  if (!_mesh.impl().FindPoly(position, {2, 4, 2}, &ref, p)) return false;
  // What Detour's addAgent does to a fresh agent, in place, so the id stays the same.
  dtCrowdAgent* a = _impl->crowd->getEditableAgent(id);
  // Shrinks the path to the single polygon under the new point; the old corridor would start
  // somewhere else.
  a->corridor.reset(ref, p);
  a->boundary.reset();
  a->partial = false;
  a->topologyOptTime = 0;
  a->targetReplanTime = 0;
  a->nneis = 0;
  a->ncorners = 0;
  dtVset(a->dvel, 0, 0, 0);
  dtVset(a->nvel, 0, 0, 0);
  dtVset(a->vel, 0, 0, 0);
  dtVcopy(a->npos, p);
  a->desiredSpeed = 0;
  a->state = DT_CROWDAGENT_STATE_WALKING;
  a->targetState = DT_CROWDAGENT_TARGET_NONE;
  _impl->status[id] = NavPathStatus::None;
  return true;
}

NavPathStatus NavCrowd::pathStatus(NavAgentId id) const {
  if (!valid(id)) return NavPathStatus::Invalid;
  if (_impl->status[id] != NavPathStatus::None) return _impl->status[id];
  const dtCrowdAgent* a = _impl->crowd->getAgent(id);
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_VELOCITY:
      return NavPathStatus::None;
    case DT_CROWDAGENT_TARGET_FAILED:
      return NavPathStatus::Invalid;
    case DT_CROWDAGENT_TARGET_VALID:
      return a->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    // The remaining states are requests still queued or being searched.
    default:
      return NavPathStatus::Pending;
  }
}

bool NavCrowd::hasPath(NavAgentId id) const {
  NavPathStatus s = pathStatus(id);
  return s == NavPathStatus::Complete || s == NavPathStatus::Partial;
}

// Sums the straight path's legs on the ground plane, ignoring height. Corners (0,0,0), (3,0,4) and
// (3,2,10) give 5 + 6 = 11.
float NavCrowd::remainingDistance(NavAgentId id) const {
  if (!hasPath(id)) return 0;
  const dtCrowdAgent* a = _impl->crowd->getAgent(id);
  // The crowd keeps only the next few corners; the whole corridor gives the distance.
  constexpr int kMaxCorners = 128;
  float corners[kMaxCorners * 3];
  int n = 0;
  _mesh.impl().query->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                                       a->corridor.getPathCount(), corners, nullptr, nullptr, &n, kMaxCorners);
  float d = 0;
  for (int i = 1; i < n; ++i) d += dtVdist2D(&corners[3 * (i - 1)], &corners[3 * i]);
  return d;
}

Vector3 NavCrowd::position(NavAgentId id) const {
  if (!valid(id)) return {};
  return ToVector(_impl->crowd->getAgent(id)->npos);
}

Vector3 NavCrowd::velocity(NavAgentId id) const {
  if (!valid(id)) return {};
  return ToVector(_impl->crowd->getAgent(id)->vel);
}

int NavCrowd::agentCount() const { return _impl->count; }

void NavCrowd::Update(float dt) {
  // Obstacle changes go into the mesh first, so the agents move on the current tiles.
  _mesh.Update();
  dtCrowd& crowd = *_impl->crowd;
  crowd.update(dt, nullptr);
  const int n = crowd.getAgentCount();
  for (int i = 0; i < n; ++i) {
    float stop = _impl->stoppingDistance[i];
    if (stop <= 0) continue;
    const dtCrowdAgent* a = crowd.getAgent(i);
    if (!a->active || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0) continue;
    // The last known corner must be the path's end. Otherwise the target is still beyond the few
    // corners kept, and the full distance need not be computed.
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) continue;
    // Braking starts early enough to come to rest at the stopping distance.
    float speed = dtVlen(a->vel);
    // Braking distance is v²/2a: at speed 4 and acceleration 8 it is 1, so a stopping distance of
    // 0.5 ends the move with 1.5 left.
    float braking = a->params.maxAcceleration > 0 ? speed * speed / (2 * a->params.maxAcceleration) : 0;
    if (remainingDistance(i) > stop + braking) continue;
    crowd.resetMoveTarget(i);
    _impl->status[i] = NavPathStatus::Complete;  // arrived: stays so until the next request
  }
}

}  // namespace engine
