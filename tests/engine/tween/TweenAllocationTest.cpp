// A warm pool must not touch the heap: creating, running and finishing tweens
// every frame is the normal load of a game scene.
#include "TweenTestKit.h"
#include "testkit/AllocationCounter.h"

namespace engine::testing {
namespace {

struct Target {
  Vector3 position;
  float alpha = 1;
  int completions = 0;
};

// One frame's worth of the kinds of tweens the game starts: moves, fades,
// punches and a small sequence with callbacks.
void StartBurst(TweenManager& m, Target* targets, int count) {
  for (int i = 0; i < count; ++i) {
    Target* t = &targets[i];
    Sequence s = m.CreateSequence();
    s.Append(m.To([t] { return t->position; }, [t](Vector3 v) { t->position = v; }, Vector3(1, 2, 3), 0.25f))
        .AppendCallback([t] { t->position = {}; })
        .Append(m.Punch([t] { return t->position; }, [t](Vector3 v) { t->position = v; }, Vector3(0.1f, 0.1f, 0.1f),
                        0.125f));
    s.OnComplete([t] { ++t->completions; }).SetTarget(t);
    m.To([t] { return t->alpha; }, [t](float a) { t->alpha = a; }, 0.0f, 0.5f).From().SetAlive([t] { return t != nullptr; });
  }
}

TEST_F(TweenTest, WarmPoolAllocatesNothingWhileTweensStartRunAndFinish) {
  Target targets[64];
  auto run = [&] {
    for (int frame = 0; frame < 40; ++frame) {
      if (frame % 8 == 0) StartBurst(tweens, targets, 64);
      tweens.Update(1.0f / 32, 1.0f / 32);
    }
  };
  run();  // warm-up: the pool grows to its working size
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  run();
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_GT(targets[0].completions, 5);
}

}  // namespace
}  // namespace engine::testing
