// The demolition layer's costs: fracturing a building template (the work a background task
// does), a break's main-thread cost, and frames of a road lined with parked debris, steady
// and breaking, with their heap allocations. Bullet allocates through malloc, which the
// test kit's counter does not see (it counts operator new only), so Bullet's heap
// allocations are read from the physics module's pool for Bullet: both figures are printed.
#include <engine/demolition/DebrisPool.h>
#include <engine/demolition/DebrisSet.h>
#include <engine/demolition/FractureCache.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/BackgroundTasks.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "PropMeshes.h"
#include "testkit/AllocationCounter.h"

using namespace engine;
using namespace demolition_test;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kDebrisLayer = 8;
constexpr int kMonsterLayer = 9;

// Bullet's blocks come from the physics module's pool; what the pool takes from the heap is
// Bullet's share of the frame's allocations.
long long BulletAllocations() { return PhysicsWorld::BulletHeapAllocations(); }

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const MeshData& BuildingMesh() {
  static const MeshData mesh = BoxMesh({2, 3, 2});
  return mesh;
}

std::shared_ptr<const FractureEntry> Fractured(FractureCache& cache, int pieces) {
  auto entry = cache.Request("Props/Building", &BuildingMesh(), {pieces, 1});
  BackgroundTasks::WaitIdle();
  BackgroundTasks::PumpCompletions();
  return entry;
}

void FractureBuildingTemplate(benchmark::State& state) {
  uint32_t seed = 1;
  size_t pieces = 0;
  for (auto _ : state) {
    FractureResult r = FractureMesh(&BuildingMesh(), {30, seed++}, "Props/Building");
    pieces = r.pieces.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["pieces"] = double(pieces);
}

// Through the cache and the background queue: what the main thread pays (the request and the
// completion's hand-over) against the wall time until the entry is ready.
void FractureOffTheMainThread(benchmark::State& state) {
  double mainMs = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    FractureCache cache;
    auto t0 = std::chrono::steady_clock::now();
    auto entry = cache.Request("Props/Building", &BuildingMesh(), {30, seed++});
    mainMs += Ms(std::chrono::steady_clock::now() - t0);
    BackgroundTasks::WaitIdle();
    auto t1 = std::chrono::steady_clock::now();
    BackgroundTasks::PumpCompletions();
    mainMs += Ms(std::chrono::steady_clock::now() - t1);
    if (!entry->ready()) state.SkipWithError("fracture failed");
  }
  state.counters["main_thread_ms"] = mainMs / double(state.iterations());
}

// The road of the reference workload's first half: 300 static 2 x 3 x 2 buildings along +Z,
// each with its debris parked inside it, and a kinematic capsule monster walking the road.
struct Road {
  PhysicsWorld world;
  FractureCache cache;
  std::shared_ptr<const FractureEntry> debris;
  std::vector<ColliderId> buildings;
  std::vector<Vector3> centres;
  std::vector<std::unique_ptr<DebrisSet>> parked;
  std::unique_ptr<DebrisPool> pool;
  BodyId monster;
  std::vector<OverlapHit> hits;

  Road(int count, int piecesPerBuilding) {
    world.SetLayerCollision(kDebrisLayer, kDebrisLayer, true);
    ColliderDef ground;
    ground.shape = BoxShape{{}, {40, 1, 460}};
    ground.position = {0, -0.5f, 200};
    world.CreateCollider(ground);
    debris = Fractured(cache, piecesPerBuilding);
    pool = std::make_unique<DebrisPool>(world);
    DebrisDef def{kDebrisLayer, 8.0f};
    const float lanes[4] = {-3, -1, 1, 3};
    for (int b = 0; b < count; ++b) {
      Vector3 c{lanes[b % 4], 1.5f, 10 + 390.0f * b / float(count - 1)};
      ColliderDef box;
      box.shape = BoxShape{{}, {2, 3, 2}};
      box.position = c;
      buildings.push_back(world.CreateCollider(box));
      centres.push_back(c);
      parked.push_back(pool->Acquire(*debris, c, {}, {1, 1, 1}, def));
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
    world.OptimizeBroadphase();
    hits.reserve(64);
  }

  Vector3 MonsterAt(int frame) const {
    float t = frame / 60.0f;
    return {3 * std::sin(0.5f * t), 1.5f, 7 * t};
  }
};

// Every parked piece in place, the monster walking and querying, nothing breaking.
void SteadyFrameOfParkedDebris(benchmark::State& state) {
  Road road(300, 8);
  int frame = 0;
  for (int i = 0; i < 120; ++i) {  // warm up: pools and arrays reach their size
    road.world.MovePosition(road.monster, road.MonsterAt(frame++));
    road.world.Step(kDt);
  }
  testkit::AllocationCounter news(testkit::AllocationCounter::Threads::All);
  long long bullet0 = BulletAllocations();
  for (auto _ : state) {
    Vector3 at = road.MonsterAt(frame++);
    road.world.MovePosition(road.monster, at);
    road.hits.clear();
    road.world.OverlapCapsule(at - Vector3{0, 0.5f, 0}, at + Vector3{0, 0.5f, 0}, 1, road.hits);
    road.world.Step(kDt);
  }
  state.counters["parked_pieces"] = 300 * 8;
  state.counters["new_per_frame"] = double(news.Count()) / double(state.iterations());
  state.counters["bullet_allocs_per_frame"] = double(BulletAllocations() - bullet0) / double(state.iterations());
  state.counters["moving_bodies"] = road.world.MovingBodyCount();
}

// The main-thread cost of breaking one 30-piece building on that road: its collider goes,
// a set is placed and released with a blast. Pooled: the set was made at load and goes back
// after the break; else its 30 bodies are made from the cached fracture at the break.
// Returning or destroying the pieces is not timed.
void Break30PieceBuilding(benchmark::State& state) {
  const bool pooled = state.range(0) != 0;
  Road road(300, 8);
  FractureCache cache;
  auto big = Fractured(cache, 30);
  DebrisPool pool(road.world);
  DebrisDef def{kDebrisLayer, 30.0f};
  if (pooled) pool.Prewarm(*big, 1, {1, 1, 1}, def);
  int which = 0;
  for (int i = 0; i < 30; ++i) road.world.Step(kDt);
  for (auto _ : state) {
    const int b = which++ % 300;
    road.world.SetColliderEnabled(road.buildings[b], false);
    std::unique_ptr<DebrisSet> set = pool.Acquire(*big, road.centres[b], {}, {1, 1, 1}, def);
    BreakDef blast;
    blast.blastCenter = road.centres[b] - Vector3{0, 1, 0};
    blast.blastSpeed = 5;
    blast.spin = 2;
    set->Break(blast);
    state.PauseTiming();
    road.world.Step(kDt);
    if (pooled) pool.Return(std::move(set));  // else the set and its bodies go here
    set.reset();
    road.world.SetColliderEnabled(road.buildings[b], true);
    state.ResumeTiming();
  }
  state.counters["pieces"] = big->result().pieces.size();
}

// The road while it is being smashed: each building the monster's capsule reaches breaks
// into its 8 parked pieces, which fly for 90 frames and fade back to their pool. Frames
// from the 200th on count for the allocations, as in the reference workload.
void SmashingFrames(benchmark::State& state) {
  Road road(300, 8);
  struct Live {
    int building;
    int fadeAt;
  };
  std::vector<Live> live;
  live.reserve(64);
  std::vector<bool> broken(300, false);
  int frame = 0, breaks = 0;
  std::vector<OverlapHit> hits;
  hits.reserve(64);
  auto step = [&] {
    Vector3 at = road.MonsterAt(frame);
    road.world.MovePosition(road.monster, at);
    hits.clear();
    road.world.OverlapCapsule(at - Vector3{0, 0.5f, 0}, at + Vector3{0, 0.5f, 0}, 1, hits, {1u << 0, false});
    for (const OverlapHit& h : hits) {
      for (int b = 0; b < 300; ++b) {
        if (road.buildings[b] != h.collider || broken[b]) continue;
        broken[b] = true;
        ++breaks;
        road.world.SetColliderEnabled(road.buildings[b], false);
        BreakDef blast;
        blast.blastCenter = road.centres[b];
        blast.blastSpeed = 5;
        blast.extraVelocity = {0, 3, 0};
        blast.spin = 2;
        blast.seed = uint32_t(b);
        road.parked[b]->Break(blast);
        live.push_back({b, frame + 90});
      }
    }
    for (size_t i = 0; i < live.size();) {
      if (live[i].fadeAt > frame) {
        ++i;
        continue;
      }
      road.parked[live[i].building]->Fade();
      live[i] = live.back();
      live.pop_back();
    }
    road.world.Step(kDt);
    ++frame;
  };
  for (int i = 0; i < 200; ++i) step();
  testkit::AllocationCounter news(testkit::AllocationCounter::Threads::All);
  long long bullet0 = BulletAllocations();
  for (auto _ : state) step();
  state.counters["breaks"] = breaks;
  state.counters["new_per_frame"] = double(news.Count()) / double(state.iterations());
  state.counters["bullet_allocs_per_frame"] = double(BulletAllocations() - bullet0) / double(state.iterations());
}

}  // namespace

BENCHMARK(FractureBuildingTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(FractureOffTheMainThread)->Unit(benchmark::kMillisecond);
BENCHMARK(Break30PieceBuilding)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(Break30PieceBuilding)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(SteadyFrameOfParkedDebris)->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(SmashingFrames)->Unit(benchmark::kMicrosecond)->Iterations(1000);

BENCHMARK_MAIN();
