// The road half of the engine's reference workload on PhysicsWorld: 300 static buildings,
// each with 8 debris cubes parked inside it, a kinematic capsule monster walking the road
// and breaking what its sphere query touches; debris flies for 90 frames and is removed.
// 1,200 frames per run. Bullet's own allocations are counted through its allocator hook
// (it allocates with malloc, which the test kit's counter does not see).
//
// scripts/bench-physics-before-after builds this same file against an earlier revision's
// physics world too (ROAD_DEBRIS_BEFORE: parking is a static body on a layer that meets
// nothing, a release is a layer change plus a type change) and runs the two interleaved.
#include <engine/physics/PhysicsWorld.h>

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBuildings = 300, kDebris = 8, kFrames = 1200, kCountFrom = 200;
constexpr int kBuildingLayer = 0, kDebrisLayer = 1, kMonsterLayer = 2;
#ifdef ROAD_DEBRIS_BEFORE
constexpr int kParkedLayer = 3;
#endif

std::atomic<long long> gBulletAllocations{0};
void* CountingAlloc(size_t size) {
  gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountingFree(void* p) { std::free(p); }
// Bullet's allocations that reached malloc: through the hook below without a pool, else as
// the pool reports them (the pool takes Bullet's aligned hook, so this one sees nothing).
long long BulletAllocations() {
#ifdef ROAD_DEBRIS_BEFORE
  return gBulletAllocations.load();
#else
  return gBulletAllocations.load() + PhysicsWorld::BulletHeapAllocations();
#endif
}
// Both sides of the hook are malloc and free, so blocks from before it was set are fine.
const bool gHooked = (btAlignedAllocSetCustom(CountingAlloc, CountingFree), true);

struct Building {
  ColliderId collider;
  Vector3 centre;
  BodyId debris[kDebris];
  Vector3 offset[kDebris];
  int brokenAt = -1;
};

struct Road {
  PhysicsWorld world;
  std::vector<Building> buildings;
  BodyId monster;
  std::vector<OverlapHit> hits;
  int broken = 0;

  Road() {
#ifdef ROAD_DEBRIS_BEFORE
    for (int l = 0; l < kLayerCount; ++l) world.SetLayerCollision(kParkedLayer, l, false);
#endif
    ColliderDef ground;
    ground.shape = BoxShape{{}, {40, 1, 460}};
    ground.position = {0, -0.5f, 200};
    ground.layer = kBuildingLayer;
    world.CreateCollider(ground);
    const float lanes[4] = {-3, -1, 1, 3};
    buildings.resize(kBuildings);
    for (int b = 0; b < kBuildings; ++b) {
      Building& bd = buildings[b];
      bd.centre = {lanes[b % 4] + 0.3f * std::sin(b * 1.7f), 1.5f, 10 + 390.0f * b / float(kBuildings - 1)};
      ColliderDef box;
      box.shape = BoxShape{{}, {2, 3, 2}};
      box.position = bd.centre;
      box.layer = kBuildingLayer;
      bd.collider = world.CreateCollider(box);
      for (int j = 0; j < kDebris; ++j) {
        bd.offset[j] = {(j & 1) ? 0.5f : -0.5f, (j & 4) ? 0.5f : -0.5f, (j & 2) ? 0.5f : -0.5f};
        BodyDef def;
        def.position = bd.centre + bd.offset[j];
        ColliderDef cube;
        cube.shape = BoxShape{{}, {0.6f, 0.6f, 0.6f}};
#ifdef ROAD_DEBRIS_BEFORE
        def.type = BodyType::Static;
        cube.layer = kParkedLayer;
#else
        def.parked = true;
        cube.layer = kDebrisLayer;
#endif
        cube.reportContacts = false;
        cube.body = bd.debris[j] = world.CreateBody(def);
        world.CreateCollider(cube);
      }
    }
    BodyDef body;
    body.type = BodyType::Kinematic;
    body.position = {0, 1.5f, 0};
    monster = world.CreateBody(body);
    ColliderDef capsule;
    capsule.shape = CapsuleShape{{}, 1, 3, CapsuleDirection::Y};
    capsule.body = monster;
    capsule.layer = kMonsterLayer;
    world.CreateCollider(capsule);
#ifndef ROAD_DEBRIS_BEFORE
    world.OptimizeBroadphase();
#endif
    hits.reserve(64);
  }

  void Break(Building& b, int frame) {
    b.brokenAt = frame;
    ++broken;
    world.SetColliderEnabled(b.collider, false);
    for (int j = 0; j < kDebris; ++j) {
      Vector3 v = b.offset[j].normalized() * 5 + Vector3{0, 3, 0};
      Vector3 w{0, 2, 0};
#ifdef ROAD_DEBRIS_BEFORE
      world.SetColliderLayer(ColliderOf(b, j), kDebrisLayer);
      world.SetBodyType(b.debris[j], BodyType::Dynamic);
      world.SetLinearVelocity(b.debris[j], v);
      world.SetAngularVelocity(b.debris[j], w);
#else
      ReleaseDef release;
      release.linearVelocity = v;
      release.angularVelocity = w;
      world.ReleaseBody(b.debris[j], release);
#endif
    }
  }

#ifdef ROAD_DEBRIS_BEFORE
  // The earlier API has no body-to-collider lookup: the debris's collider is found by query.
  ColliderId ColliderOf(const Building& b, int j) {
    std::vector<OverlapHit> found;
    QueryFilter parked{1u << kParkedLayer, true};
    world.OverlapSphere(b.centre + b.offset[j], 0.01f, found, parked);
    for (const OverlapHit& h : found)
      if (h.body == b.debris[j]) return h.collider;
    return {};
  }
#endif

  // Kept out of line so that an instruction count can be limited to the frames.
  __attribute__((noinline)) void Frame(int frame) {
    float t = frame / 60.0f;
    Vector3 at{3 * std::sin(0.5f * t), 1.5f, 7 * t};
    hits.clear();
    world.OverlapSphere(at, 1.5f, hits, {1u << kBuildingLayer, false});
    for (const OverlapHit& h : hits) {
      if (h.body) continue;
      for (Building& b : buildings)
        if (b.collider == h.collider && b.brokenAt < 0) Break(b, frame);
    }
    world.MovePosition(monster, at);
    world.Step(kDt);
    for (Building& b : buildings) {
      if (b.brokenAt < 0 || b.brokenAt + 90 != frame) continue;
      for (BodyId d : b.debris) world.DestroyBody(d);
    }
  }
};

void RoadOfParkedDebris(benchmark::State& state) {
  double ms = 0;
  long long allocations = 0;
  int broken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto road = std::make_unique<Road>();
    state.ResumeTiming();
    long long before = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      if (f == kCountFrom) before = BulletAllocations();
      road->Frame(f);
    }
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    allocations += BulletAllocations() - before;
    broken = road->broken;
    state.PauseTiming();
    road.reset();
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  state.counters["ms_per_frame"] = ms / runs / kFrames;
  state.counters["bullet_allocs_per_frame"] = double(allocations) / runs / (kFrames - kCountFrom);
  state.counters["buildings_broken"] = broken;
  state.counters["hooked"] = gHooked ? 1 : 0;
}

}  // namespace

BENCHMARK(RoadOfParkedDebris)->Iterations(3)->Unit(benchmark::kMillisecond);
