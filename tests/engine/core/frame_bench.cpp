// Frame-loop hot paths, with a count of heap allocations per steady-state frame.
#include <benchmark/benchmark.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include "testkit/AllocationCounter.h"
#include "testkit/TestEvent.h"

namespace {

using namespace engine;
using testkit::AllocationCounter;

// Does almost nothing per frame, so the measured time is mainly the cost of reaching 10,000
// callbacks.
class Mover : public Component {
 public:
  float x = 0;
  void OnFrame() override { x += 0.01f; }
};

class Waiter : public Component {
 public:
  Routine Loop() {
    // At 1/60 s a frame one wait lasts about 60,000 frames, so the benchmark measures routines
    // that wait, hardly ever ones that resume.
    for (;;) co_await Seconds(1000.0f);
  }
};

struct Sink {
  int total = 0;
  void On(int v) { total += v; }
};

void BM_Frame10kUpdates(benchmark::State& state) {
  // Console output would add its own time and allocations to the figures.
  Log::SetConsoleEcho(false);
  World w;
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Mover>();
  w.Run(3, 1.0f / 60.0f);  // warm: first frames, list compaction
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    // Created anew for each frame and counting every thread, so allocations on worker threads are
    // included and the set-up above is not.
    AllocationCounter frame(AllocationCounter::Threads::All);
    w.Frame(1.0f / 60.0f);
    allocs += frame.Count();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_Event100Subscribers(benchmark::State& state) {
  testkit::TestEvent<int> ev;
  // Sized once before subscribing: the event is given the elements' addresses, which growth of the
  // vector would change.
  std::vector<Sink> sinks(100);
  for (auto& s : sinks) ev.Subscribe(&s, &Sink::On);
  // Starts after the subscriptions, so only what the raises allocate is counted.
  AllocationCounter raises(AllocationCounter::Threads::All);
  for (auto _ : state) ev.Raise(1);
  state.counters["allocs/raise"] = static_cast<double>(raises.Count()) / static_cast<double>(state.iterations());
  // Makes the result observable, so the compiler cannot discard the handlers' additions.
  benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(BM_Event100Subscribers);

void BM_Frame10kWaitingRoutines(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  World w;
  GameObject* go = GameObject::Create("w");
  Waiter* waiter = go->AddComponent<Waiter>();
  // All 10,000 routines belong to one component, which keeps per-object costs out of the figure.
  for (int i = 0; i < 10000; ++i) waiter->StartRoutine(waiter->Loop());
  // These frames pass before counting starts, so first-frame work does not appear as a steady
  // cost.
  w.Run(3, 1.0f / 60.0f);
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    AllocationCounter frame(AllocationCounter::Threads::All);
    w.Frame(1.0f / 60.0f);
    allocs += frame.Count();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

// A lookup over the scenes walks a reused snapshot of them.
void BM_FindObjectOfType1kObjects(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  World w;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Mover>();
  // The only match is created after 1,000 objects without one, so a search in creation order
  // passes them all.
  GameObject::Create("last")->AddComponent<Waiter>();
  w.Run(1, 1.0f / 60.0f);
  AllocationCounter lookups(AllocationCounter::Threads::All);
  for (auto _ : state) benchmark::DoNotOptimize(w.FindObjectOfType<Waiter>());
  // One counter spans the whole loop here, so the total is divided by the iterations, unlike the
  // per-frame sums above.
  state.counters["allocs/call"] = static_cast<double>(lookups.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindObjectOfType1kObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
