// The shop scene: the time from asking for the scene to its first frame (cold: nothing of it
// loaded yet; the goal is 100 ms or less), and the shop screen's steady frame, whose heap
// allocations (every thread, malloc included) should be none. Both headless and drawn at
// 720x1280 on the offscreen GL context.
#include <benchmark/benchmark.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/UISystem.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The offscreen device for the drawn variants (range 1); null headless (range 0).
std::unique_ptr<engine::RenderDevice> Device(benchmark::State& state) {
  if (state.range(0) == 0) return nullptr;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::RenderDeviceDef def;
  def.backend = engine::RenderBackend::Offscreen;
  def.width = 720;
  def.height = 1280;
  def.vsync = false;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device) state.SkipWithError(("no offscreen GL context: " + error).c_str());
  else engine::Application::SetScreenSize({device->width(), device->height()});
  return device;
}

void Attach(engine::RenderDevice* device) {
  engine::RenderSystem::Get().AttachDevice(device);
  engine::UISystem::Current().AttachDevice(device);
}

/// A player with coins and a few levels behind them.
void Progress() {
  game::JsonSaveLoad().Save(game::LevelRecord{3, 2});
  game::JsonSaveLoad().Save(game::MoneyRecord{1200});
}

/// Range 1: from the level's start menu, as the shop button opens it (what the level loaded
/// stays loaded); range 2: cold, the shop as the first scene of the process.
void BM_OpenShopToFirstFrame(benchmark::State& state) {
  auto device = Device(state);
  if (state.range(0) && !device) return;
  const bool fromLevel = state.range(1) == 1;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    auto fx = std::make_unique<testkit::WorldFixture>(true);
    Attach(device.get());
    Progress();
    std::string error;
    if (fromLevel) {
      if (!fx->world().LoadSceneNow("Level1", &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      for (int i = 0; i < 10; ++i) fx->world().Frame(Dt);
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (!fx->world().LoadSceneNow("Shop", &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    fx->world().Frame(Dt);
    ms.push_back(Ms(std::chrono::steady_clock::now() - start));
    state.PauseTiming();
    Attach(nullptr);
    fx.reset();
    state.ResumeTiming();
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
}

void BM_ShopSteadyFrame(benchmark::State& state) {
  auto device = Device(state);
  if (state.range(0) && !device) return;
  testkit::WorldFixture fx(true);
  Attach(device.get());
  Progress();
  std::string error;
  if (!fx.world().LoadSceneNow("Shop", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The tab buttons' transition settles, pools warm up, and the banner ad asked for five
  // seconds after the scene starts has come.
  for (int i = 0; i < 480; ++i) fx.world().Frame(Dt);
  if (device) testkit::AllocationCounter::IgnoreGraphicsDriver();
  long long allocations = 0, frames = 0, allocating = 0;
  for (auto _ : state) {
    testkit::AllocationCounter counter(testkit::AllocationCounter::Threads::All);
    fx.world().Frame(Dt);
    const long long n = counter.Count();
    allocations += n;
    allocating += n > 0 ? 1 : 0;
    ++frames;
  }
  Attach(nullptr);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
  state.counters["frames_allocating"] = static_cast<double>(allocating);
}

}  // namespace

// Range 0: headless; 1: drawn on the offscreen GL context.
BENCHMARK(BM_OpenShopToFirstFrame)->ArgsProduct({{0, 1}, {1, 2}})->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopSteadyFrame)->DenseRange(0, 1)->Iterations(600)->Unit(benchmark::kMicrosecond);
