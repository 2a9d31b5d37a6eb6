/*
 * Keeps the current navigation mesh and its crowd in step with the registered agents and
 * obstacles. Loading a mesh replaces both and registers everything again, so components may attach
 * before a mesh exists and stay listed when it changes. Each frame first carves obstacles that
 * moved, then advances the crowd, then copies its positions back to the transforms. An agent id of
 * -1 and an obstacle reference of 0 mean not in the present mesh.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/navigation/NavCrowd.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavigationSystem.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

struct NavigationSystem::Lists {
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshObstacle*> obstacles;
};

NavigationSystem::NavigationSystem() : _lists(std::make_unique<Lists>()) {
  _host = World::Current();
  _lists->agents.reserve(kMaxAgents);
  // Before the every-frame callbacks, so that game code sees this frame's positions.
  _hook = _host->AddHook(FramePhase::Update, [this] { Frame(); }, -100);
}

NavigationSystem::~NavigationSystem() {
  _host->RemoveHook(_hook);
  for (NavMeshAgent* a : _lists->agents) a->_id = -1;
  for (NavMeshObstacle* o : _lists->obstacles) o->_ref = 0, o->_listed = false;
}

NavigationSystem& NavigationSystem::Get() { return World::Current()->Extension<NavigationSystem>(); }

bool NavigationSystem::LoadMesh(std::span<const std::uint8_t> data, std::string_view source) {
  std::string why;
  std::unique_ptr<NavMesh> mesh = NavMesh::Load(data, &why);
  // The old mesh goes even when the new one failed to load, which leaves agents and obstacles
  // listed but without ids until a later load.
  ClearMesh();
  if (!mesh) {
    _error = std::string(source) + ": " + why;
    Log::Error("Navigation: " + _error);
    return false;
  }
  _error.clear();
  _mesh = std::move(mesh);
  _crowd = std::make_unique<NavCrowd>(*_mesh, kMaxAgents, kMaxAgentRadius);
  // Carve does not grow the list during this loop, as each entry already has _listed set.
  for (NavMeshObstacle* o : _lists->obstacles) Carve(o);
  for (NavMeshAgent* a : _lists->agents) {
    // The crowd works without the base offset: with an offset of 1, a transform at y 3 enters at y
    // 2, and Frame adds the 1 back.
    a->_id = _crowd->AddAgent(a->transform()->position() - Vector3{0, a->_baseOffset, 0}, a->Params());
    if (a->_id >= 0 && a->_wantsPath) _crowd->SetDestination(a->_id, a->_destination);
  }
  return true;
}

void NavigationSystem::ClearMesh() {
  for (NavMeshAgent* a : _lists->agents) {
    // Remembers a path under way so that LoadMesh can ask for the same destination again. This
    // needs the crowd, so it comes before the resets, and the crowd goes before the mesh it was
    // built on.
    if (a->_id >= 0 && _crowd && _crowd->hasPath(a->_id)) a->_wantsPath = true;
    a->_id = -1;
  }
  for (NavMeshObstacle* o : _lists->obstacles) o->_ref = 0;
  _crowd.reset();
  _mesh.reset();
}

void NavigationSystem::Attach(NavMeshAgent* agent) {
  _lists->agents.push_back(agent);
  agent->_id = -1;
  agent->_system = this;
  if (_crowd) agent->_id = _crowd->AddAgent(agent->transform()->position() - Vector3{0, agent->_baseOffset, 0}, agent->Params());
}

void NavigationSystem::Detach(NavMeshAgent* agent) {
  auto& list = _lists->agents;
  list.erase(std::remove(list.begin(), list.end(), agent), list.end());
  if (_crowd && agent->_id >= 0) _crowd->RemoveAgent(agent->_id);
  agent->_id = -1;
  agent->_system = nullptr;
}

void NavigationSystem::Carve(NavMeshObstacle* o) {
  if (!o->_listed) {
    _lists->obstacles.push_back(o);
    o->_listed = true;
  }
  if (!_mesh) return;
  if (o->_ref) _mesh->RemoveObstacle(o->_ref);
  Transform* t = o->transform();
  Vector3 scale = t->lossyScale();
  Vector3 center = t->TransformPoint(o->_center);
  o->_carvedAt = t->position();
  if (o->_shape == NavMeshObstacle::Cylinder) {
    // The cylinder has one radius, so the larger horizontal scale wins: radius 0.5 under scale (2,
    // 1, 3) gives 1.5.
    float r = std::fabs(o->_radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float h = std::fabs(o->_height * scale.y);
    o->_ref = _mesh->AddCylinderObstacle({center.x, center.y - h * 0.5f, center.z}, r, h);
  } else {
    Vector3 half{std::fabs(o->_size.x * scale.x) * 0.5f, std::fabs(o->_size.y * scale.y) * 0.5f,
                 std::fabs(o->_size.z * scale.z) * 0.5f};
    o->_ref = _mesh->AddBoxObstacle(center, half, t->eulerAngles().y);
  }
  if (!o->_ref && !_mesh->carvable())
    Log::Warning("NavMeshObstacle on '" + o->gameObject()->name() + "': the navigation mesh was not baked carvable");
}

void NavigationSystem::Uncarve(NavMeshObstacle* o) {
  auto& list = _lists->obstacles;
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
  o->_listed = false;
  if (_mesh && o->_ref) _mesh->RemoveObstacle(o->_ref);
  o->_ref = 0;
}

void NavigationSystem::Frame() {
  if (!_crowd) return;
  for (NavMeshObstacle* o : _lists->obstacles) {
    Vector3 d = o->transform()->position() - o->_carvedAt;
    if (d.sqrMagnitude() > o->_moveThreshold * o->_moveThreshold) Carve(o);
  }
  float dt = Time::deltaTime();
  // Moved obstacles are carved above even while time stands still; only the crowd waits.
  if (dt <= 0) return;
  _crowd->Update(dt);
  for (NavMeshAgent* a : _lists->agents) {
    if (a->_id < 0) continue;
    Transform* t = a->transform();
    Vector3 at = _crowd->position(a->_id) + Vector3{0, a->_baseOffset, 0};
    Vector3 v = a->_updateRotation ? _crowd->velocity(a->_id) : Vector3{};
    v.y = 0;
    // 1e-4 is a squared speed, so at 0.01 units per second or less the heading stays as it is.
    // Without _updateRotation v is zero and only the position is written.
    if (v.sqrMagnitude() > 1e-4f)
      t->SetPositionAndRotation(at, Quaternion::LookRotation(v));
    else if (!(t->position() == at))
      t->SetPosition(at);
  }
}

}  // namespace engine
