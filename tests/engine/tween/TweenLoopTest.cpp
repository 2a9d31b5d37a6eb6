// Loops, delays and time: how a tween's clock runs.
#include "TweenTestKit.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, LoopTypesShapeTheValueOverTime) {
  struct Case {
    LoopType type;
    int loops;
    // One loop lasts 1 second, so whole seconds count finished loops. An endless yoyo at 3.25 is
    // in its fourth loop, which runs backwards: 1 - 0.25 = 0.75. Incremental at 1.5 has one full
    // loop behind it and adds 1 + 0.5. At the exact end the value stays on the last loop's end
    // instead of wrapping.
    float at, expected;
    bool active;
  } cases[] = {
      {LoopType::Restart, 3, 1.25f, 0.25f, true},     {LoopType::Restart, 3, 3.0f, 1.0f, false},
      {LoopType::Restart, -1, 7.75f, 0.75f, true},    {LoopType::Yoyo, 2, 0.5f, 0.5f, true},
      {LoopType::Yoyo, 2, 1.25f, 0.75f, true},        {LoopType::Yoyo, 2, 2.0f, 0.0f, false},
      {LoopType::Yoyo, -1, 3.25f, 0.75f, true},       {LoopType::Incremental, 3, 1.5f, 1.5f, true},
      {LoopType::Incremental, 3, 3.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop type " << static_cast<int>(c.type) << ", " << c.loops
                                      << " loops, at " << c.at);
    float v = 0;
    Tween t = tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Run(c.at);
    EXPECT_NEAR(v, c.expected, 1e-5f);
    EXPECT_EQ(t.IsActive(), c.active);
    // The endless cases are still running, and their setters refer to v, which goes out of scope
    // with this iteration.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheWayBack) {
  float v = 0;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // The way back is at position 0.5 of the curve, and 0.5^2 = 0.25. Easing the return as a fresh
  // forward motion would give 1 - 0.25 = 0.75 instead.
  Run(1.5f);
  EXPECT_FLOAT_EQ(v, 0.25f) << "half way back along the same curve";
}

TEST_F(TweenTest, StepCallbacksFireOncePerLoopAndCompleteOnceAtTheEnd) {
  float v = 0;
  tweens.To(Get(v), Set(v), 1.0f, 0.5f)
      .SetLoops(3)
      .OnStepComplete(recorder.Note("step"))
      .OnComplete(recorder.Note("complete"))
      .OnKill(recorder.Note("kill"));
  // The three loops end at 1.5. The last one reports its step like the others before completion
  // and kill follow.
  Run(2.0f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"step", "step", "step", "complete", "kill"}));
}

TEST_F(TweenTest, OneLongFrameCrossesSeveralLoops) {
  float v = 0;
  int steps = 0;
  tweens.To(Get(v), Set(v), 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // 1.125 / 0.25 = 4.5, so a single update must report four loop ends and stop in the middle of
  // the fifth loop.
  tweens.Update(1.125f, 1.125f);
  EXPECT_EQ(steps, 4);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayIsWaitedOnceNotPerLoop) {
  float v = 0;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  // At 2.25 the loops have run for 1.75, which is 0.75 of the second. With a delay before every
  // loop the value would be only 0.25.
  Run(1.25f);
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndAtTheFirstUpdate) {
  float v = 0;
  tweens.To(Get(v), Set(v), 5.0f, 0.0f).OnComplete(recorder.Note("complete"));
  // Progress cannot be found by dividing by a duration of 0, so the tween has to go straight to
  // its end.
  tweens.Update(0.016f, 0.016f);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensWhileUnscaledOnesRun) {
  float scaled = 0, unscaled = 0;
  tweens.To(Get(scaled), Set(scaled), 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) moves the tween to the unscaled clock, which is the second argument of Update.
  // The first argument carries the scaled time and is 0 in the loop below.
  tweens.To(Get(unscaled), Set(unscaled), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  for (int i = 0; i < 4; ++i) tweens.Update(0.0f, 0.125f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  tweens.Update(0.125f, 0.125f);
  EXPECT_FLOAT_EQ(scaled, 0.125f);
}

TEST_F(TweenTest, PerTweenTimeScaleSpeedsItUp) {
  float v = 0;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

}  // namespace
}  // namespace engine::testing
