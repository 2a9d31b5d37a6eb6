// A level that runs leaves the heap alone: once the run is going, its frames (smashes,
// pick-ups, coin flights, growth and reincarnation, animation events, haptics lines) take
// everything from pools made at load. Counted over every thread, the C heap included, on
// each shipped level with the monster running straight and on Level1 with the bot steering.
#include <engine/core/World.h>
#include <gtest/gtest.h>

#include <string>

#include "E2eKit.h"
#include "testkit/AllocationCounter.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int kFrames = 600;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // Bullet's own pool is left out for the sanitizer
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class SteadyLevelFrames : public ::testing::TestWithParam<int> {};

TEST_P(SteadyLevelFrames, AllocateNothingWhileTheMonsterRuns) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's build gives Bullet the plain heap";
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::LevelOptions(GetParam(), Dt));
  ASSERT_TRUE(e2e::EnterRunningLevel(fx, run, Dt));
  const int smashedBefore = run.level().Report().propsSmashed;
  long long allocations = 0;
  int allocating = 0, firstAt = -1;
  for (int f = 0; f < kFrames; ++f) {
    testkit::AllocationCounter frame(testkit::AllocationCounter::Threads::All);
    fx.world().Frame(Dt);
    const long long made = frame.Count();
    allocations += made;
    if (made > 0 && firstAt < 0) firstAt = f;
    allocating += made > 0;
  }
  run.level().Update();
  EXPECT_GT(run.level().Report().propsSmashed, smashedBefore) << "the run smashed nothing: not the frames meant";
  EXPECT_EQ(allocations, 0) << allocating << " frames allocated, the first at frame " << firstAt;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SteadyLevelFrames, ::testing::Range(1, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(SteadyLevelFrames, Level1AllocatesNothingWhileTheBotSteers) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's build gives Bullet the plain heap";
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::LevelOptions(1, Dt));
  ASSERT_TRUE(e2e::EnterRunningLevel(fx, run, Dt));
  long long allocations = 0;
  for (int f = 0; f < kFrames; ++f) {
    run.bot().Step(run.level(), Dt);  // the bot's own reckoning is not the game's frame
    testkit::AllocationCounter frame(testkit::AllocationCounter::Threads::All);
    fx.world().Frame(Dt);
    allocations += frame.Count();
    run.level().Update();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
