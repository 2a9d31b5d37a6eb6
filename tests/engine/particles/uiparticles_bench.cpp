// Interface particles: the per-particle cost of building screen quads, to set beside the
// world pass's billboards (BM_DrawNullDevice) over the same 10,000 particles.
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/particles/UIParticles.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include <benchmark/benchmark.h>

#include <vector>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

void BM_UIParticlesPopulate(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  Transform* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>()->transform();
  std::vector<UIParticles*> drawers;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Confetti", canvas);
    go->SetActive(false);
    // Five columns 100 units apart and four rows 200 apart: i = 7 lands at (200, 200).
    go->AddComponent<RectTransform>()->SetAnchoredPosition({float(i % 5) * 100, float(i / 5) * 200});
    ParticleSettings& s = go->AddComponent<ParticleSystem>()->settings();
    s.startLifetime = 1.0f;
    // 500 births a second with a one-second life hold about 500 particles per effect, or 10,000
    // over the 20 effects.
    s.rateOverTime = 500;
    s.maxParticles = 500;
    s.startSpeed = 200;
    s.startSize = 12;
    // Without the argument the rotation speed keeps its default, so comparing the two runs gives
    // the cost of spinning quads.
    if (state.range(0)) s.rotationSpeed = {-180, 180};  // spinning confetti
    s.gravityModifier = 30;
    s.shape.type = ParticleShapeType::Sphere;
    s.colorOverLifetime = {{0, Color::white()}, {1, Color::clear()}};
    // The drawers are collected so that the timed loop can call them directly. The scene objects
    // own them, and this list only borrows the pointers.
    drawers.push_back(go->AddComponent<UIParticles>());
    go->SetActive(true);
  }
  fx.RunFor(1.2f);  // steady state: births match deaths
  auto device = RenderDevice::Create({RenderBackend::Null, 720, 1280, "b", false});
  QuadBatch batch(*device);
  for (auto _ : state) {
    // Opening and ending the batch are part of the timed work, shared by all 20 drawers in one
    // iteration.
    batch.BeginScreen();
    for (UIParticles* d : drawers) d->Populate(batch);
    batch.End();
  }
  state.counters["particles"] = ParticleWorld::Get().particleCount();
  // Items here are quads, as counted by the batch in the last iteration, while the counter above
  // reports live particles.
  state.SetItemsProcessed(state.iterations() * batch.quadCount());
}
BENCHMARK(BM_UIParticlesPopulate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
