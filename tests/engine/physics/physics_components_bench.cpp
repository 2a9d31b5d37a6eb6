// The debris scene of physics_bench.cpp (2,400 small boxes falling on 300 static boxes)
// built from components and run through World::Frame, against the same scene stepped on
// the PhysicsWorld directly with a contact listener: the ratio is what the component layer
// costs (transform sync, write-back, contact delivery to components). Each run covers the
// same 250 frames of one 0.02 s step from the same start. Allocations are counted, so the
// component run can show that steady-state frames allocate nothing of their own
// (Bullet allocates through malloc and is not counted).
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "DebrisScene.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

using namespace engine;
using namespace debris_scene;

namespace {

constexpr int kFrames = 250;
constexpr int kWarmFrames = 50;  // buffers reach their size while the piles first land

struct CountingListener : ContactListener {
  long reports = 0;
  void OnCollisionEnter(const ContactReport&) override { ++reports; }
  void OnCollisionStay(const ContactReport&) override { ++reports; }
  void OnCollisionExit(const ContactReport&) override { ++reports; }
};

// The world-layer run: bodies and colliders made directly, reports counted.
struct WorldLayerScene {
  PhysicsWorld world;
  CountingListener listener;
  WorldLayerScene() {
    world.SetContactListener(&listener);
    Build(world);
  }
};

// The component run: one object per platform and per piece of debris.
struct ComponentScene {
  testkit::WorldFixture fx;
  ComponentScene() {
    for (const Placement& p : Platforms()) {
      GameObject* go = GameObject::Create("platform");
      go->transform()->SetPosition(p.position);
      go->AddComponent<BoxCollider>();
    }
    for (const Placement& p : Debris()) {
      GameObject* go = GameObject::Create("debris");
      go->transform()->SetPositionAndRotation(p.position, p.rotation);
      go->AddComponent<Rigidbody>();
      go->AddComponent<BoxCollider>()->SetSize({kDebrisSize, kDebrisSize, kDebrisSize});
    }
    PhysicsSystem::Get().SyncTransforms();  // colliders made before the clock starts, as above
  }
};

template <class F>
double Millis(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Both scenes side by side, one world-layer step and one component frame per iteration, so
// that a busy machine slows both alike and the ratio stays meaningful.
void ComponentsAgainstWorldLayer(benchmark::State& state) {
  WorldLayerScene raw;
  ComponentScene scene;
  double worldMs = 0, frameMs = 0;
  int frame = 0;
  long long allocations = 0;
  for (auto _ : state) {
    worldMs += Millis([&] { raw.world.Step(kDt); });
    bool steady = frame++ >= kWarmFrames;
    testkit::AllocationCounter frameAllocations(testkit::AllocationCounter::Threads::All);
    frameMs += Millis([&] { scene.fx.world().Frame(kDt); });
    if (steady) allocations += frameAllocations.Count();
  }
  const double n = double(state.iterations());
  state.counters["world_layer_ms_per_step"] = worldMs / n;
  state.counters["component_ms_per_frame"] = frameMs / n;
  state.counters["ratio"] = frameMs / worldMs;
  state.counters["reports_per_step"] = double(raw.listener.reports) / n;
  state.counters["steps"] = double(PhysicsSystem::Get().stepCount());
  state.counters["allocs_per_steady_frame"] = double(allocations) / double(kFrames - kWarmFrames);
}

}  // namespace

BENCHMARK(ComponentsAgainstWorldLayer)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->Repetitions(3);
