// Frames of Level1-6 headless with the monster running the road: time per frame (p95, max)
// and heap allocations per frame once the level runs (the goal is none), steady and with a
// big building breaking every second; the main-thread cost of a 30-piece building breaking;
// and the busiest frame's draw calls at 720x1280 with the interface on the offscreen GL
// context. Allocations come with events, not with frames: `frames_allocating` counts the
// frames that made any. The steering variant adds the bot's drags; only the World frame
// itself is counted there.
//   taskset -c N bench_game_e2e --benchmark_counters_tabular=true [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/physics/BoxCollider.h>
#include <engine/platform/Application.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/MeshShape.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/UISystem.h>
#include <game/autoplay/Autoplay.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>
#include <game/levels/StartScene.h>
#include <game/world/DemolishableBody.h>
#include <game/world/Explodeable.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "E2eKit.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

game::AutoplayOptions LevelOptions(int level) { return e2e::LevelOptions(level, Dt); }

void EnterRunningLevel(testkit::WorldFixture& fx, game::Autoplay& run) { e2e::EnterRunningLevel(fx, run, Dt); }

void Report(benchmark::State& state, long long allocations, long long frames, long long allocating,
            const game::LevelObserver& level) {
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["frames_allocating"] = static_cast<double>(allocating);
  state.counters["metres_run"] = level.Report().distance;
  state.counters["road_ended"] = level.roadEnded() ? 1 : 0;
}

/// Per-frame wall times, for the tail: the goal is on the 95th percentile, not the mean.
struct FrameTimes {
  std::vector<double> us;
  FrameTimes() { us.reserve(4096); }
  void Report(benchmark::State& state) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["p95_us"] = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    state.counters["max_us"] = us.back();
  }
};

template <class F>
double Timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LevelFrame(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), LevelOptions(static_cast<int>(state.range(0))));
  EnterRunningLevel(fx, run);
  long long allocations = 0, frames = 0, allocating = 0;
  FrameTimes times;
  for (auto _ : state) {
    testkit::AllocationCounter frame(testkit::AllocationCounter::Threads::All);
    const double us = Timed([&] { fx.world().Frame(Dt); });
    const long long made = frame.Count();
    times.us.push_back(us);
    allocations += made;
    allocating += made > 0 ? 1 : 0;
    ++frames;
  }
  run.level().Update();
  Report(state, allocations, frames, allocating, run.level());
  times.Report(state);
}

void BM_Level1FrameSteering(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::AutoplayOptions o;
  o.dt = Dt;
  game::Autoplay run(fx.world(), o);
  EnterRunningLevel(fx, run);
  long long allocations = 0, frames = 0, allocating = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.bot().Step(run.level(), Dt);
    state.ResumeTiming();
    testkit::AllocationCounter frame(testkit::AllocationCounter::Threads::All);
    fx.world().Frame(Dt);
    const long long made = frame.Count();
    allocations += made;
    allocating += made > 0 ? 1 : 0;
    state.PauseTiming();
    run.level().Update();
    ++frames;
    state.ResumeTiming();
  }
  Report(state, allocations, frames, allocating, run.level());
}

/// The road's standing buildings of many pieces, the tallest first.
std::vector<game::Explodeable*> BigBuildingsTallestFirst(engine::World& world) {
  std::vector<game::Explodeable*> big;
  for (game::Explodeable* e : world.FindObjectsOfType<game::Explodeable>())
    if (!e->isExploded() && e->children().size() >= 12) big.push_back(e);
  std::sort(big.begin(), big.end(), [](auto* a, auto* b) { return a->children().size() > b->children().size(); });
  return big;
}

/// The frame in which one of the road's big buildings (the tallest first) breaks into its
/// pieces, the break itself included; between two breaks the pieces fly and fade untimed.
/// Read it against BM_Level1Frame of the same run.
void BM_Level1FrameWithBreak(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::AutoplayOptions o;
  o.dt = Dt;
  game::Autoplay run(fx.world(), o);
  EnterRunningLevel(fx, run);
  std::vector<game::Explodeable*> big = BigBuildingsTallestFirst(fx.world());
  size_t next = 0;
  long long allocations = 0, frames = 0, pieces = 0;
  for (auto _ : state) {
    while (next < big.size() && big[next]->isExploded()) ++next;  // the monster got there first
    if (next >= big.size()) {
      state.SkipWithError("no intact big building left");
      break;
    }
    game::Explodeable* building = big[next++];
    testkit::AllocationCounter frame(testkit::AllocationCounter::Threads::All);
    building->Explode();
    fx.world().Frame(Dt);
    allocations += frame.Count();
    pieces += static_cast<long long>(building->children().size());
    ++frames;
    state.PauseTiming();
    for (int i = 0; i < 90; ++i) fx.world().Frame(Dt);
    state.ResumeTiming();
  }
  state.counters["pieces_per_break"] = frames ? static_cast<double>(pieces) / static_cast<double>(frames) : 0;
  state.counters["allocs_per_break_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

/// Play with every prop in place where, once a second, one of the road's big buildings also
/// breaks (the tallest first) on top of what the monster smashes: the tail of the frame
/// times, breaks included.
void BM_LevelFrameWithBreaks(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), LevelOptions(static_cast<int>(state.range(0))));
  EnterRunningLevel(fx, run);
  std::vector<game::Explodeable*> big = BigBuildingsTallestFirst(fx.world());
  size_t next = 0;
  long long frames = 0, breaks = 0;
  FrameTimes times;
  for (auto _ : state) {
    game::Explodeable* building = nullptr;
    if (frames % 60 == 0) {
      while (next < big.size() && big[next]->isExploded()) ++next;
      if (next < big.size()) building = big[next++];
    }
    times.us.push_back(Timed([&] {
      if (building) building->Explode();
      fx.world().Frame(Dt);
    }));
    breaks += building ? 1 : 0;
    ++frames;
  }
  state.counters["breaks"] = static_cast<double>(breaks);
  times.Report(state);
}

/// Sets a component's editor fields by name, as a scene file would.
class SetFields final : public engine::FieldVisitor {
 public:
  SetFields(std::string intName, long long intValue, std::string textName, std::string text)
      : _intName(std::move(intName)), _intValue(intValue), _textName(std::move(textName)), _text(std::move(text)) {}
  void Value(const char*, bool&) override {}
  void Value(const char* name, long long& v) override {
    if (_intName == name) v = _intValue;
  }
  void Integer(const char* name, long long& v, long long, long long) override { Value(name, v); }
  void Value(const char*, double&) override {}
  void Value(const char* name, std::string& v) override {
    if (_textName == name) v = _text;
  }
  void Floats(const char*, float*, int, bool) override {}
  void Reference(const char*, engine::RefSlot) override {}
  void Asset(const char*, engine::AssetRefBase&) override {}
  bool BeginStruct(const char*) override { return false; }
  void EndStruct() override {}
  size_t BeginArray(const char*, size_t currentSize) override { return currentSize; }
  void EndArray() override {}

 private:
  std::string _intName;
  long long _intValue;
  std::string _textName, _text;
};

/// A tower beside the road that breaks into 30 run-time pieces, its fracture shared by every copy.
game::DemolishableBody* MakeTower(engine::World& world, int index) {
  engine::GameObject* go = world.CreateObject("BenchTower" + std::to_string(index), nullptr);
  go->SetActive(false);  // fields first: the body reads them when it is created
  go->transform()->SetPosition({-14.0f - 6.0f * static_cast<float>(index % 4), 4, 20.0f + 8.0f * static_cast<float>(index / 4)});
  engine::MeshShape shape;
  shape.kind = engine::PrimitiveKind::Box;
  shape.size = {4, 8, 4};
  go->AddComponent<engine::MeshRenderer>()->SetShape(shape);
  go->AddComponent<engine::BoxCollider>()->SetSize({4, 8, 4});
  auto* body = go->AddComponent<game::DemolishableBody>();
  SetFields fields("_pieceCount", 30, "_source", "BenchTower");
  body->Fields(fields);
  go->SetActive(true);
  return body;
}

/// The main-thread cost of breaking a 30-piece building on Level1 with every prop in place:
/// the fracture is computed off the main thread and cached first; then a frame in which a
/// tower breaks (the smash call, then the frame whose step sends the pieces flying) against
/// a frame in which nothing breaks, interleaved. Each tower breaks once: its first break
/// takes pooled pieces and makes its render objects.
void BM_Break30PieceBuildingOnLevel(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), LevelOptions(1));
  EnterRunningLevel(fx, run);
  std::vector<game::DemolishableBody*> towers;
  constexpr int kTowers = 40;
  for (int i = 0; i < kTowers; ++i) towers.push_back(MakeTower(fx.world(), i));
  for (game::DemolishableBody* t : towers) t->Demolish();  // skip-first: only caches the fracture
  engine::BackgroundTasks::WaitIdle();
  for (int i = 0; i < 5 && towers[0]->cachingInProgress(); ++i) fx.world().Frame(Dt);
  if (towers[0]->cachingInProgress() || towers[0]->failed()) {
    state.SkipWithError("the tower's fracture is not ready");
    return;
  }
  size_t next = 0;
  double breakUs = 0, plainUs = 0;
  long long breaks = 0, pieces = 0, allocations = 0;
  for (auto _ : state) {
    if (next >= towers.size()) {
      state.SkipWithError("out of towers");
      break;
    }
    game::DemolishableBody* tower = towers[next++];
    plainUs += Timed([&] { fx.world().Frame(Dt); });
    testkit::AllocationCounter counter(testkit::AllocationCounter::Threads::All);
    breakUs += Timed([&] {
      tower->Demolish();
      fx.world().Frame(Dt);
    });
    allocations += counter.Count();
    pieces += tower->pieceCount();
    ++breaks;
    state.PauseTiming();
    // The pieces fly, lie, fade and go back to the pool before the next tower breaks.
    for (int i = 0; i < 180; ++i) fx.world().Frame(Dt);
    state.ResumeTiming();
  }
  if (!breaks) return;
  state.counters["pieces_per_break"] = static_cast<double>(pieces) / static_cast<double>(breaks);
  state.counters["break_frame_us"] = breakUs / static_cast<double>(breaks);
  state.counters["plain_frame_us"] = plainUs / static_cast<double>(breaks);
  state.counters["break_cost_us"] = (breakUs - plainUs) / static_cast<double>(breaks);
  state.counters["allocs_per_break"] = static_cast<double>(allocations) / static_cast<double>(breaks);
}

/// The busiest frame's draw calls at the phone's 720x1280 (the world's and the interface's)
/// while the bot plays the level from its start through the boss fight, on the offscreen GL
/// context.
void BM_BusiestFrameDrawCalls(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::RenderDeviceDef def;
  def.backend = engine::RenderBackend::Offscreen;
  def.width = 720;
  def.height = 1280;
  def.vsync = false;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  engine::Application::SetScreenSize({device->width(), device->height()});
  int busiest = 0, world = 0, ui = 0, frames = 0;
  for (auto _ : state) {
    testkit::WorldFixture fx(true);
    engine::RenderSystem::Get().AttachDevice(device.get());
    engine::UISystem::Current().AttachDevice(device.get());
    game::Autoplay run(fx.world(), LevelOptions(static_cast<int>(state.range(0))));
    run.Start();
    for (frames = 0; frames < 60 * 90 && run.Step(); ++frames) {
      const int w = engine::RenderSystem::Get().stats().drawCalls;
      const int u = engine::UISystem::Current().lastDrawCalls();
      if (w + u > busiest) busiest = w + u, world = w, ui = u;
      if (run.level().Saw("FightWon")) break;
    }
    engine::RenderSystem::Get().AttachDevice(nullptr);
    engine::UISystem::Current().AttachDevice(nullptr);
  }
  state.counters["busiest_draws"] = busiest;
  state.counters["world_draws"] = world;
  state.counters["interface_draws"] = ui;
  state.counters["frames"] = frames;
}

// 20 s of play: well inside each road, past part switches and many pick-ups.
BENCHMARK(BM_LevelFrame)->DenseRange(1, 6)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWithBreaks)->DenseRange(1, 6)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Break30PieceBuildingOnLevel)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrameDrawCalls)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Level1FrameSteering)->Iterations(1200)->Unit(benchmark::kMicrosecond);
// The City1 road has twelve buildings of twelve pieces or more.
BENCHMARK(BM_Level1FrameWithBreak)->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
