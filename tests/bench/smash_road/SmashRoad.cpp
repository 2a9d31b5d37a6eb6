// The smash-road workload on our engine: a World driven frame by frame as the game's loop
// drives it, the road and the platform as scene objects with collider and rigid-body
// components, debris as parked bodies in the same physics world, and the crowd as
// NavMeshAgent components on a mesh baked by the navigation layer.
//   smash_road [--buildings=300] [--debris=8] [--agents=200] [--obstacles=20] [--frames=1200] [--seed=1]
// SMASH_ROAD_FRAMES=1 also writes every frame's time to stderr (where a slow frame sits).
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshBaker.h>
#include <engine/navigation/NavigationSystem.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>

#include <unordered_map>

#include "SmashRoadWorkload.h"
#include "testkit/AllocationCounter.h"

using namespace engine;
using namespace smashroad;

namespace {

// Layer numbers, not masks: the overlap query shifts 1 by kBuildingLayer, which gives 2.
constexpr int kRoadLayer = 0, kBuildingLayer = 1, kDebrisLayer = 2, kMonsterLayer = 3, kCrowdLayer = 4;

Vector3 ToV(V3 v) { return {v.x, v.y, v.z}; }

// The frame of the break stays in brokenAt for the rest of the run, so a building breaks once.
// Entry j of debris belongs to entry j of the placement's debrisOffset, which gives both its start
// and its launch velocity.
struct Building {
  BoxCollider* collider = nullptr;
  Vector3 centre;
  std::vector<BodyId> debris;
  int brokenAt = -1;
};

// One crowd agent with its own random stream of destinations. awaitingPath is true from an
// accepted request until its path status is no longer pending, so each result is counted once.
struct Walker {
  NavMeshAgent* agent = nullptr;
  Transform* transform = nullptr;
  Stream targets{0, 0, 0};
  Vector3 last;
  bool awaitingPath = false;
};

// The walkable world given to the baker. These boxes repeat the platform and obstacle colliders
// made in main, and the two must change together, or agents would walk on a mesh that differs from
// the physics.
NavGeometry PlatformGeometry(const Placement& p) {
  NavGeometry g;
  g.AddBox({100, -0.5f, 0}, {60, 1, 60});
  for (const V3& o : p.obstacles) g.AddBox(ToV(o), {2, 2, 2});
  return g;
}

GameObject* StaticBox(World& world, const char* name, Vector3 at, Vector3 size, int layer) {
  GameObject* go = world.CreateObject(name, nullptr);
  go->layer = layer;
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// The rigid body is kinematic and without gravity, so the capsule goes where its transform is put
// and is not pushed by debris.
GameObject* KinematicCapsule(World& world, const char* name, Vector3 at, float radius, float height, int layer) {
  GameObject* go = world.CreateObject(name, nullptr);
  go->layer = layer;
  go->transform()->SetPosition(at);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* c = go->AddComponent<CapsuleCollider>();
  c->SetRadius(radius);
  c->SetHeight(height);
  return go;
}

// The workload's per-frame rules, run as the game runs its own: in the fixed step, before
// the physics steps the world.
class SmashRoadDriver final : public Component {
  ENGINE_TYPE(SmashRoadDriver)
 public:
  // These point at locals of main and must be set before the first frame; the driver owns none of
  // them.
  const Options* options = nullptr;
  const Placement* placement = nullptr;
  Results* results = nullptr;
  Transform* monster = nullptr;
  std::vector<Building> buildings;
  std::unordered_map<const Collider*, int> buildingOf;
  std::vector<Walker> walkers;
  // Kept as a member so that its storage is reused from step to step.
  std::vector<Collider*> hits;
  // frame counts fixed steps, not rendered frames; main checks after the run that the two agree.
  // active is the number of debris bodies now in the simulation.
  int frame = 0, active = 0;

  // Order within a step: move the monster, break what it touches, park debris whose time is up,
  // then hand out new destinations. The raw program follows the same order, which keeps the two
  // sets of results comparable.
  void OnFixedStep() override {
    PhysicsWorld& physics = PhysicsSystem::Get().world();
    const int f = frame++;
    Vector3 at = ToV(MonsterAt(f));
    monster->SetPosition(at);

    auto t0 = Clock::now();
    hits.clear();
    // Distance from the capsule's middle to the centre of each round end. A height of 4 with a
    // radius of 1 would give 1, as the query takes end centres, not tips.
    const float half = kMonsterHeight / 2 - kMonsterRadius;
    Physics::OverlapCapsule(at - Vector3{0, half, 0}, at + Vector3{0, half, 0}, kMonsterRadius, hits,
                            1u << kBuildingLayer);
    for (Collider* c : hits) {
      auto it = buildingOf.find(c);
      if (it != buildingOf.end() && buildings[it->second].brokenAt < 0) Break(physics, it->second, f);
    }
    results->phaseDetect += Ms(t0, Clock::now());

    for (Building& b : buildings) {
      // The equality holds in a single step, so a building's debris is parked once. Buildings
      // broken too near the end of the run keep their debris active.
      if (b.brokenAt < 0 || b.brokenAt + kDebrisLife != f) continue;
      for (size_t j = 0; j < b.debris.size(); ++j) {
        // Straight-line distance from the starting place, not the length of the path, and read
        // while the body is still in the simulation.
        Vector3 d = physics.GetBodyPosition(b.debris[j]) - (b.centre + ToV(placement->debrisOffset[j]));
        results->debrisTravel += d.magnitude();
        // Out of the simulation the engine's way: parked, out of Bullet, ready for reuse.
        physics.ParkBody(b.debris[j]);
        ++results->debrisRemoved;
      }
      active -= int(b.debris.size());
    }

    for (size_t i = 0; i < walkers.size(); ++i) {
      Walker& w = walkers[i];
      // The earlier request is settled before a new one can replace it below; otherwise its
      // failure would go uncounted.
      if (w.awaitingPath) {
        NavPathStatus s = w.agent->pathStatus();
        if (s == NavPathStatus::Invalid) ++results->emptyPaths;
        if (s != NavPathStatus::Pending) w.awaitingPath = false;
      }
      int phase = placement->agentPhase[i];
      // Each agent has its own offset, which spreads the path queries over frames. With a phase of
      // 3 it asks at frame 3, then every kRetarget frames after that.
      if (f < phase || (f - phase) % kRetarget != 0) continue;
      // Draws from 0 to 1 give x from 71 to 129 and z from -29 to 29, one unit inside the
      // platform's edges. x is drawn before z, as in the raw program; swapping them would change
      // the destinations.
      float x = 71 + 58 * w.targets.Uniform();
      float z = -29 + 58 * w.targets.Uniform();
      ++results->pathQueries;
      if (w.agent->SetDestination({x, 0, z})) {
        w.awaitingPath = true;
      } else {
        ++results->emptyPaths;
        w.awaitingPath = false;
      }
    }
  }

  // Switches the building's collider off and releases its parked debris in the same step, before
  // the peak is updated.
  void Break(PhysicsWorld& physics, int index, int f) {
    Building& b = buildings[index];
    b.brokenAt = f;
    ++results->buildingsBroken;
    b.collider->SetEnabled(false);
    // Seeded by building index, so the spins do not depend on the order in which buildings fall.
    Stream spin(options->seed, 5, std::uint32_t(index));
    for (size_t j = 0; j < b.debris.size(); ++j) {
      ReleaseDef r;
      r.linearVelocity = ToV(DebrisVelocity(placement->debrisOffset[j]));
      r.angularVelocity = ToV(DebrisSpin(spin));
      physics.ReleaseBody(b.debris[j], r);
    }
    active += int(b.debris.size());
    results->debrisPeakActive = std::max(results->debrisPeakActive, active);
  }
};

ENGINE_REGISTER_COMPONENT(SmashRoadDriver)

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  if (o.agents > NavigationSystem::kMaxAgents) {
    std::fprintf(stderr, "at most %d agents\n", NavigationSystem::kMaxAgents);
    return 2;
  }
  Placement p = Place(o);
  Results r;

  // The bake, timed on its own: Recast, Detour's tile data and loading it.
  NavGeometry geometry = PlatformGeometry(p);
  std::vector<std::uint8_t> navData;
  std::vector<double> bakes;
  // Five bakes: the first is reported by itself and the median of all five beside it. The bytes of
  // the last one are loaded into the navigation system further down.
  for (int i = 0; i < 5; ++i) {
    auto t0 = Clock::now();
    std::string error;
    navData = BakeNavMesh(geometry, {}, &error);
    auto mesh = NavMesh::Load(navData, &error);
    bakes.push_back(Ms(t0, Clock::now()));
    if (!mesh) {
      std::fprintf(stderr, "bake failed: %s\n", error.c_str());
      return 1;
    }
    r.navmeshPolygons = mesh->polygonCount();
  }
  r.navbakeFirstMs = bakes[0];
  r.navbakeMs = Median(bakes);

  auto setup0 = Clock::now();
  // Declared after o, p and r, to which the driver points, so it is destroyed before them.
  World world;
  // Fixed step and frame have the same length, so that each call of Frame should run one physics
  // step.
  Time::SetFixedDeltaTime(kDt);
  // The top surface lies at y 0, and the road runs from z -30 to 430.
  StaticBox(world, "Ground", {0, -0.5f, 200}, {40, 1, 460}, kRoadLayer);
  GameObject* driverObject = world.CreateObject("SmashRoad", nullptr);
  auto* driver = driverObject->AddComponent<SmashRoadDriver>();
  driver->options = &o;
  driver->placement = &p;
  driver->results = &r;
  PhysicsWorld& physics = PhysicsSystem::Get().world();
  driver->buildings.resize(o.buildings);
  for (int b = 0; b < o.buildings; ++b) {
    Building& bd = driver->buildings[b];
    bd.centre = ToV(p.buildings[b]);
    bd.collider = StaticBox(world, "Building", bd.centre, {2, 3, 2}, kBuildingLayer)->GetComponent<BoxCollider>();
    driver->buildingOf[bd.collider] = b;
    for (int j = 0; j < o.debris; ++j) {
      BodyDef def;
      def.position = bd.centre + ToV(p.debrisOffset[j]);
      // Made now but left out of the simulation until Break releases it, so breaking a building
      // creates no bodies during the measured frames.
      def.parked = true;
      def.mass = 1;
      ColliderDef cube;
      cube.shape = BoxShape{{}, {kDebrisEdge, kDebrisEdge, kDebrisEdge}};
      cube.layer = kDebrisLayer;
      cube.reportContacts = false;
      cube.body = physics.CreateBody(def);
      physics.CreateCollider(cube);
      bd.debris.push_back(cube.body);
    }
  }
  driver->monster =
      KinematicCapsule(world, "Monster", ToV(MonsterAt(0)), kMonsterRadius, kMonsterHeight, kMonsterLayer)->transform();
  StaticBox(world, "Platform", {100, -0.5f, 0}, {60, 1, 60}, kRoadLayer);
  for (const V3& ob : p.obstacles) StaticBox(world, "Obstacle", ToV(ob), {2, 2, 2}, kRoadLayer);
  NavigationSystem& nav = NavigationSystem::Get();
  if (!nav.LoadMesh(navData, "smash-road platform")) return 1;
  driver->walkers.resize(o.agents);
  for (int i = 0; i < o.agents; ++i) {
    GameObject* go = KinematicCapsule(world, "Agent", ToV(p.agentStarts[i]), kAgentRadius, kAgentHeight, kCrowdLayer);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetRadius(kAgentRadius);
    agent->SetBaseOffset(kAgentY);
    // Avoidance and path optimisation are off to match the raw program, whose crowd flags ask for
    // neither.
    agent->SetAvoidance(false);
    agent->SetOptimizePath(false);
    agent->SetUpdateRotation(false);
    agent->SetNeighbourRange(kAgentNeighbourRange);
    agent->SetSpeed(kAgentSpeed);
    // Full speed within a frame, as the workload's agents move.
    agent->SetAcceleration(kAgentSpeed * 60);
    Walker& w = driver->walkers[i];
    w.agent = agent;
    w.transform = go->transform();
    w.targets = Stream(o.seed, 4, std::uint32_t(i));
    w.last = w.transform->position();
  }
  r.setupMs = Ms(setup0, Clock::now());

  // Phase clocks around the physics step and the crowd update, as hooks beside theirs.
  Clock::time_point mark;
  world.AddHook(FramePhase::FixedStep, [&] { mark = Clock::now(); }, -1000);
  world.AddHook(FramePhase::FixedStep, [&] { r.phasePhysics += Ms(mark, Clock::now()); }, 1000);
  // The orders -101 and -99 leave just -100 between them, so the pair times what runs at that
  // order.
  world.AddHook(FramePhase::Update, [&] { mark = Clock::now(); }, -101);
  world.AddHook(FramePhase::Update, [&] {
    // The clock is read before the loop, so adding up the distances does not count as crowd time.
    r.phaseCrowd += Ms(mark, Clock::now());
    for (Walker& w : driver->walkers) {
      Vector3 now = w.transform->position();
      float dx = now.x - w.last.x, dz = now.z - w.last.z;
      r.agentsWalked += std::sqrt(dx * dx + dz * dz);
      w.last = now;
    }
  }, -99);

  r.frameMs.resize(o.frames);
  // Taken as a base, so that only steps made by the loop below enter the check.
  long long steps0 = PhysicsSystem::Get().stepCount();
  std::unique_ptr<testkit::AllocationCounter> counter;
  auto start = Clock::now();
  for (int f = 0; f < o.frames; ++f) {
    // Counting begins at frame kCountFrom, which leaves out set-up and the early frames. A run
    // with no more frames than that makes no counter and reports the default value.
    if (f == kCountFrom) counter = std::make_unique<testkit::AllocationCounter>(testkit::AllocationCounter::Threads::All);
    world.Frame(kDt);
    auto now = Clock::now();
    // Each frame is timed from the end of the one before, so work between the calls is included
    // and no time is lost.
    r.frameMs[f] = Ms(start, now);
    start = now;
  }
  if (counter) r.allocations = counter->Count();
  // The driver's rules go by step number; a skipped or doubled step would shift them against the
  // frames and make the comparison with the raw program meaningless.
  if (PhysicsSystem::Get().stepCount() - steps0 != o.frames) {
    std::fprintf(stderr, "expected one physics step per frame, got %lld in %d frames\n",
                 PhysicsSystem::Get().stepCount() - steps0, o.frames);
    return 1;
  }
  if (getenv("SMASH_ROAD_FRAMES"))
    for (int f = 0; f < o.frames; ++f) std::fprintf(stderr, "%d %.4f\n", f, r.frameMs[f]);
  Print("engine", o, p, r);
  return 0;
}
