// Road movers in a World: each frame every mover reads its part's world path twice (point
// and rotation) and places itself. One iteration is one whole World frame; the counter
// shows the steady state allocates nothing.
#include <benchmark/benchmark.h>
#include <game/road/RoadMovement.h>

#include <string>

#include "RoadTestKit.h"
#include "testkit/AllocationCounter.h"

namespace {

using namespace roadtest;

// `movers` movers looping along one curved 200 m part, each carrying a body.
void BM_RoadMoversPerFrame(benchmark::State& state) {
  const int movers = static_cast<int>(state.range(0));
  testkit::WorldFixture fx;
  PartSpec part{"A", {0, 0, 0}, {0, 0, 200}, 0, true, false};
  part.path = R"("_anchors":[[0,0,0],[20,0,60],[-20,5,140],[0,0,200]],"_anchorAngles":[0,10,-10,0])";
  std::string objects = RoadObject({part}, "A", {0, 0, 200});
  for (int i = 0; i < movers; ++i)
    objects += R"(,{"name":"Mover)" + std::to_string(i) + R"(","components":[{"type":"RoadMovement","fields":{
      "_road":"@road","_endOfPathInstruction":0,"_offset":[0,0,)" + std::to_string(i) + R"(]}}],
      "children":[{"name":"Body","position":[1,0,0]}]})";
  fx.content().Write("scenes/Bench.json", R"({"kind":"scene","objects":[)" + objects + "]}");
  std::string error;
  if (!fx.world().LoadSceneNow("Bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  fx.Tick(60);  // warm: the world-space path is sampled once, lists are at their size
  long frames = 0;
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  for (auto _ : state) {
    fx.world().Frame(1.0f / 60);
    ++frames;
  }
  const long long allocated = allocations.Count();
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
  state.counters["movers"] = movers;
}
BENCHMARK(BM_RoadMoversPerFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
