// Simulation and drawing cost per particle: many effects at once, as in a big smash.
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>

#include <benchmark/benchmark.h>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// `systems` looping effects holding about `perSystem` particles each.
void Populate(int systems, int perSystem, bool curves) {
  // Ten effects fill each row along X, and the next ten start a new row 1 m further along Z, so
  // effect 13 stands at (3, 0, 1).
  for (int i = 0; i < systems; ++i) {
    GameObject* go = GameObject::Create("Fx");
    // The object stays inactive while its component is added and set up, so the effect starts with
    // complete settings.
    go->SetActive(false);
    go->transform()->SetPosition({float(i % 10), 0, float(i / 10)});
    auto* ps = go->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.startLifetime = 1.0f;
    // With a one-second lifetime, the births per second equal the number alive: a rate of 500
    // settles at about 500, which is also the cap.
    s.rateOverTime = static_cast<float>(perSystem);
    s.maxParticles = perSystem;
    s.gravityModifier = 1;
    s.shape.type = ParticleShapeType::Sphere;
    // Even effects simulate in local space and odd ones in world space, so a run covers both in
    // equal shares.
    s.simulationSpace = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
    if (curves) {
      s.sizeOverLifetime = {{0, 0.5f}, {0.3f, 1}, {1, 0}};
      s.colorOverLifetime = {{0, Color::white()}, {1, Color::clear()}};
    }
    go->SetActive(true);
  }
}

void BM_Simulate(benchmark::State& state) {
  testkit::WorldFixture fx;
  Populate(static_cast<int>(state.range(0)), 500, state.range(1) != 0);
  fx.RunFor(1.2f);  // steady state: births match deaths
  ParticleWorld& world = ParticleWorld::Get();
  for (auto _ : state) world.Simulate();
  state.counters["particles"] = world.particleCount();
  // The count is read once after the loop and stands for every iteration, which holds because the
  // warm-up has already levelled it.
  state.SetItemsProcessed(state.iterations() * world.particleCount());
}
// The arguments are the number of systems and whether curves are on. {20, 0} and {20, 1} both aim
// at 10,000 particles, so their difference is the cost of the curves.
BENCHMARK(BM_Simulate)->Args({2, 0})->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

void BM_DrawNullDevice(benchmark::State& state) {
  testkit::WorldFixture fx;
  Populate(20, 500, true);
  fx.RunFor(1.2f);
  auto device = RenderDevice::Create({RenderBackend::Null, 720, 1280, "b", false});
  QuadBatch batch(*device);
  CameraProjection cam = CameraProjection::Perspective({0, 5, -20}, Quaternion::identity(), 60, {720, 1280}, 0.3f, 200);
  ParticleWorld& world = ParticleWorld::Get();
  // Nothing is simulated between iterations, so each one draws the same particles, and the count
  // from the last draw serves for all of them.
  for (auto _ : state) world.Draw(batch, cam.view(), cam.projection());
  state.SetItemsProcessed(state.iterations() * world.drawnLastFrame());
}
BENCHMARK(BM_DrawNullDevice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
