// A warm pool must not touch the heap: creating, running and finishing tweens
// every frame is the normal load of a game scene.
#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenTestKit.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

// The replacement pairs malloc with free on purpose; GCC cannot see that the
// matching operator new is this one and would warn about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The standard library's temporary buffers use the nothrow form: it must pair with our delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
  for (int round = 0; round < 2; ++round) {
    if (round == 1) gCounting = true;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame % 8 == 0) StartBurst(tweens, targets, 64);
      tweens.Update(1.0f / 32, 1.0f / 32);
    }
    gCounting = false;
  }
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(targets[0].completions, 5);
}

}  // namespace
}  // namespace engine::testing
