// Frame cost of the tween pool: 1,000 live tweens per frame, and the heap
// traffic of a steady-state frame.
#include <benchmark/benchmark.h>
#include <engine/tween/TweenManager.h>

#include <vector>

#include "testkit/AllocationCounter.h"

namespace {

using namespace engine;

struct Prop {
  Vector3 position;
  Vector3 scale{1, 1, 1};
  float alpha = 1;
};

constexpr float kFrame = 1.0f / 60.0f;

// Heap allocations per frame over a fixed window after the timed loop, so the
// benchmark library's own bookkeeping does not count.
template <class Frame>
void ReportAllocations(benchmark::State& state, Frame&& frame) {
  constexpr int kWindow = 300;
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  for (int i = 0; i < kWindow; ++i) frame();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / kWindow;
}

// Live tweens of the kinds a level keeps running: moves, fades, pulses and spins.
void StartLiveTweens(TweenManager& m, std::vector<Prop>& props) {
  for (size_t i = 0; i < props.size(); ++i) {
    Prop* p = &props[i];
    switch (i % 4) {
      case 0:
        m.To([p] { return p->position; }, [p](Vector3 v) { p->position = v; }, Vector3(3, 0, 1), 1.5f)
            .SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        m.To([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, 0.0f, 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        m.To([p] { return p->scale; }, [p](Vector3 v) { p->scale = v; }, Vector3(1.2f, 1.2f, 1.2f), 0.4f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo)
            .SetAlive([p] { return p->alpha >= -1.0f; });
        break;
      default:
        m.Shake([p] { return p->position; }, [p](Vector3 v) { p->position = v; }, 2.0f, 0.5f).SetLoops(-1);
        break;
    }
  }
}

void BM_UpdateThousandLiveTweens(benchmark::State& state) {
  TweenManager m;
  std::vector<Prop> props(1000);
  StartLiveTweens(m, props);
  auto frame = [&] { m.Update(kFrame, kFrame); };
  for (int i = 0; i < 10; ++i) frame();  // warm
  for (auto _ : state) frame();
  ReportAllocations(state, frame);
  state.counters["tweens"] = m.ActiveCount();
}
BENCHMARK(BM_UpdateThousandLiveTweens)->Unit(benchmark::kMicrosecond);

// The floor: 1,000 plain float tweens, to compare the mixed load against.
void BM_UpdateThousandFloatTweens(benchmark::State& state) {
  TweenManager m;
  std::vector<Prop> props(1000);
  for (Prop& prop : props) {
    Prop* p = &prop;
    m.To([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, 0.0f, 0.7f).SetLoops(-1, LoopType::Yoyo);
  }
  auto frame = [&] { m.Update(kFrame, kFrame); };
  for (int i = 0; i < 10; ++i) frame();
  for (auto _ : state) frame();
  ReportAllocations(state, frame);
}
BENCHMARK(BM_UpdateThousandFloatTweens)->Unit(benchmark::kMicrosecond);

// Steady churn: every frame 20 coin-like sequences start and as many finish,
// on top of the 1,000 live tweens.
void BM_FrameWithChurn(benchmark::State& state) {
  TweenManager m;
  std::vector<Prop> props(1000), coins(20);
  StartLiveTweens(m, props);
  auto burst = [&] {
    for (Prop& c : coins) {
      Prop* p = &c;
      Sequence s = m.CreateSequence();
      s.Append(m.To([p] { return p->position; }, [p](Vector3 v) { p->position = v; }, Vector3(1, 2, 0), 0.3f))
          .AppendCallback([p] { p->alpha = 0; })
          .Append(m.Punch([p] { return p->scale; }, [p](Vector3 v) { p->scale = v; }, Vector3(0.1f, 0.1f, 0.1f),
                          0.2f));
    }
  };
  auto frame = [&] {
    burst();
    m.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 120; ++i) frame();  // warm: the pool grows to its working size
  for (auto _ : state) frame();
  ReportAllocations(state, frame);
  state.counters["tweens"] = m.ActiveCount();
}
BENCHMARK(BM_FrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
