// Pause, single-frame step and scale through the frame loop, as the overlay drives them.
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/debug/TimeControl.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

class TimeControlTest : public ::testing::Test {
 protected:
  // EndFrame has to run once per frame, in the Render phase, for a single step to end and time to
  // freeze again.
  void SetUp() override {
    fx.world().AddHook(FramePhase::Render, [this] { time.EndFrame(); }, 1000);
    fx.Tick(1, kDt);
  }
  // Returns scaled game time, so a paused run gives 0 however many frames pass.
  double Advance(int frames) {
    double before = Time::time();
    fx.Tick(frames, kDt);
    return Time::time() - before;
  }

  testkit::WorldFixture fx;
  TimeControl time;
};

TEST_F(TimeControlTest, PauseFreezesScaledTimeAndResumeRestoresTheScale) {
  Time::SetTimeScale(0.5f);
  time.Pause();
  EXPECT_DOUBLE_EQ(Advance(5), 0.0);
  EXPECT_FLOAT_EQ(time.scale(), 0.5f) << "the slider shows the speed it will resume at";
  time.Resume();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // Two frames of 0.02 s at half speed make 0.02 s.
  EXPECT_NEAR(Advance(2), 2 * kDt * 0.5, 1e-6);
}

TEST_F(TimeControlTest, StepRunsExactlyOneFrameAtTheRememberedScaleThenFreezesAgain) {
  time.Pause();
  time.SetScale(2.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "changing the scale while paused does not unpause";
  time.StepFrame();
  // One frame of 0.02 s at the remembered scale of 2 makes 0.04 s.
  EXPECT_NEAR(Advance(1), 2 * kDt, 1e-6);
  EXPECT_DOUBLE_EQ(Advance(3), 0.0);
  EXPECT_TRUE(time.paused());
  // The step is still pending when Resume is called, so the EndFrame that follows must not pause
  // again.
  time.StepFrame();
  time.Resume();
  fx.Tick(1, kDt);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f) << "resuming during a step does not freeze at the step's end";
}

TEST_F(TimeControlTest, PausingAGameThatFrozeItselfResumesAtNormalSpeed) {
  // Remembering a scale of 0 would leave the game frozen after Resume, so 1 is used in its place.
  Time::SetTimeScale(0.0f);
  time.Pause();
  time.Resume();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace engine
