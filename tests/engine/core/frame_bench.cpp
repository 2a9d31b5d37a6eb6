// Frame-loop hot paths, with a count of heap allocations per steady-state frame.
#include <benchmark/benchmark.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long long> g_allocs{0};
void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The standard library's temporary buffers use the nothrow form: it must pair with our delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace engine;

class Mover : public Component {
 public:
  float x = 0;
  void OnFrame() override { x += 0.01f; }
};

class Waiter : public Component {
 public:
  Routine Loop() {
    for (;;) co_await Seconds(1000.0f);
  }
};

struct Sink {
  int total = 0;
  void On(int v) { total += v; }
};

void BM_Frame10kUpdates(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  World w;
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Mover>();
  w.Run(3, 1.0f / 60.0f);  // warm: first frames, list compaction
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    long long before = g_allocs;
    w.Frame(1.0f / 60.0f);
    allocs += g_allocs - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_Event100Subscribers(benchmark::State& state) {
  Event<int> ev;
  std::vector<Sink> sinks(100);
  for (auto& s : sinks) ev.Subscribe(&s, &Sink::On);
  long long before = g_allocs;
  for (auto _ : state) ev.Raise(1);
  state.counters["allocs/raise"] = static_cast<double>(g_allocs - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(BM_Event100Subscribers);

void BM_Frame10kWaitingRoutines(benchmark::State& state) {
  Log::SetConsoleEcho(false);
  World w;
  GameObject* go = GameObject::Create("w");
  Waiter* waiter = go->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) waiter->StartRoutine(waiter->Loop());
  w.Run(3, 1.0f / 60.0f);
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    long long before = g_allocs;
    w.Frame(1.0f / 60.0f);
    allocs += g_allocs - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
