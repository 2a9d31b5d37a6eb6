/*
 * Presents one crowd agent as a component: it holds the settings and forwards requests and
 * questions to the crowd. Everything goes through a check for a live crowd agent, so calls made
 * without one are harmless and give neutral answers. Settings are stored first and then pushed as
 * a whole set, while a destination given too early is remembered.
 */
#include <engine/core/Fields.h>
#include <engine/navigation/NavCrowd.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavigationSystem.h>

namespace engine {

// The visitor may have written new values, so they are pushed to the live agent afterwards.
void NavMeshAgent::Fields(FieldVisitor& f) {
  f("_speed", _speed)("_acceleration", _acceleration)("_stoppingDistance", _stoppingDistance)("_radius", _radius)(
      "_height", _height)("_baseOffset", _baseOffset)("_avoidance", _avoidance)("_optimizePath", _optimizePath)(
      "_updateRotation", _updateRotation)("_neighbourRange", _neighbourRange);
  PushParams();
}

void NavMeshAgent::OnEnabled() { NavigationSystem::Get().Attach(this); }

void NavMeshAgent::OnDisabled() {
  // Drops a waiting request, so enabling the component again does not revive it.
  _wantsPath = false;
  NavigationSystem::Get().Detach(this);
}

NavCrowd* NavMeshAgent::liveCrowd() const { return _id >= 0 && _system ? _system->crowd() : nullptr; }

// True means the crowd accepted the request, not that a full path exists. False may also mean that
// the request is waiting for the mesh.
bool NavMeshAgent::SetDestination(Vector3 destination) {
  _destination = destination;
  NavCrowd* crowd = liveCrowd();
  if (!crowd) {
    // A mesh still baking takes the request when it arrives.
    _wantsPath = _system != nullptr;
    return false;
  }
  _wantsPath = false;
  return crowd->SetDestination(_id, destination) != NavPathStatus::Invalid;
}

void NavMeshAgent::ResetPath() {
  _wantsPath = false;
  if (NavCrowd* crowd = liveCrowd()) crowd->Stop(_id);
}

// The transform sits _baseOffset above the mesh point. With an offset of 1, a warp to height 5
// searches around 4; if the mesh is at 3.8 there, the transform ends at 4.8.
bool NavMeshAgent::Warp(Vector3 position) {
  NavCrowd* crowd = liveCrowd();
  if (!crowd || !crowd->Warp(_id, position - Vector3{0, _baseOffset, 0})) return false;
  transform()->SetPosition(crowd->position(_id) + Vector3{0, _baseOffset, 0});
  return true;
}

// Reads Invalid while there is no live agent, even if a destination is waiting.
NavPathStatus NavMeshAgent::pathStatus() const {
  NavCrowd* crowd = liveCrowd();
  return crowd ? crowd->pathStatus(_id) : NavPathStatus::Invalid;
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* crowd = liveCrowd();
  return crowd && crowd->hasPath(_id);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* crowd = liveCrowd();
  return crowd ? crowd->remainingDistance(_id) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
  NavCrowd* crowd = liveCrowd();
  return crowd ? crowd->velocity(_id) : Vector3{};
}

NavAgentParams NavMeshAgent::Params() const {
  // Values are matched by position, so this order must follow NavAgentParams.
  return {_radius, _height, _speed, _acceleration, _stoppingDistance, _avoidance, _optimizePath, _neighbourRange};
}

void NavMeshAgent::PushParams() {
  if (NavCrowd* crowd = liveCrowd()) crowd->SetParams(_id, Params());
}

void NavMeshAgent::SetNeighbourRange(float metres) {
  _neighbourRange = metres;
  PushParams();
}

void NavMeshAgent::SetOptimizePath(bool on) {
  _optimizePath = on;
  PushParams();
}

void NavMeshAgent::SetSpeed(float speed) {
  _speed = speed;
  PushParams();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
  _acceleration = acceleration;
  PushParams();
}
void NavMeshAgent::SetStoppingDistance(float distance) {
  _stoppingDistance = distance;
  PushParams();
}
void NavMeshAgent::SetAvoidance(bool on) {
  _avoidance = on;
  PushParams();
}
// The radius also scales the path optimization range, and the neighbour range when _neighbourRange
// is zero or less.
void NavMeshAgent::SetRadius(float radius) {
  _radius = radius;
  PushParams();
}

}  // namespace engine

using engine::NavMeshAgent;
ENGINE_REGISTER_COMPONENT(NavMeshAgent)
