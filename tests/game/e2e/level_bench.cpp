// One frame of Level1 headless with the monster running the road: time per frame and
// heap allocations per frame once the level runs (the goal is none). Allocations come
// with events, not with frames: `frames_allocating` counts the frames that made any
// (a later shape waking up for the first time, a part's path sampled the first time, a
// pick-up destroyed). The steering variant adds the bot's drags; only the World frame
// itself is counted there.
#include <benchmark/benchmark.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <game/autoplay/Autoplay.h>
#include <game/world/Explodeable.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

/// From the start scene into Level1, the run started, one second on the road.
void EnterRunningLevel(game::Autoplay& run) {
  run.Start();
  while (!run.level().levelStarted()) run.Step();
  for (int i = 0; i < 60; ++i) run.Step();
}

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

void BM_Level1Frame(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::AutoplayOptions o;
  o.dt = Dt;
  game::Autoplay run(fx.world(), o);
  EnterRunningLevel(run);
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
  EnterRunningLevel(run);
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
  EnterRunningLevel(run);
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
void BM_Level1FrameWithBreaks(benchmark::State& state) {
  testkit::WorldFixture fx(true);
  game::AutoplayOptions o;
  o.dt = Dt;
  game::Autoplay run(fx.world(), o);
  EnterRunningLevel(run);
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

// 20 s of play: well inside the 40 s road, past two part switches and many pick-ups.
BENCHMARK(BM_Level1Frame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1FrameWithBreaks)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1FrameSteering)->Iterations(1200)->Unit(benchmark::kMicrosecond);
// The City1 road has twelve buildings of twelve pieces or more.
BENCHMARK(BM_Level1FrameWithBreak)->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
