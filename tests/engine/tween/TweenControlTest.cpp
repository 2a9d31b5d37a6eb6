// Controlling tweens from outside: kill, complete, pause, restart, goto, handles.
#include <functional>
#include <memory>

#include "TweenTestKit.h"

namespace engine::testing {
namespace {

// The tween keeps references to v, so v must live as long as the tween can still be updated.
Tween Linear(TweenManager& m, float& v, float end, float duration) {
  return m.To(Get(v), Set(v), end, duration).SetEase(Ease::Linear);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndFiresOnlyOnKill) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f).OnComplete(recorder.Note("complete")).OnKill(recorder.Note("kill"));
  Run(0.5f);
  t.Kill();
  // Carries on past the tween's normal end, so a kill that only paused it would show.
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"kill"});
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresOnCompleteFirst) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f).OnComplete(recorder.Note("complete")).OnKill(recorder.Note("kill"));
  Run(0.25f);
  // Takes effect inside the call: the end value and both callbacks are checked with no further
  // update.
  t.Kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  int panel = 0, other = 0;
  float a = 0, b = 0, c = 0;
  Linear(tweens, a, 1, 1.0f).SetTarget(&panel);
  Linear(tweens, b, 1, 1.0f).SetTarget(&panel).OnComplete(recorder.Note("b complete"));
  Linear(tweens, c, 1, 1.0f).SetTarget(&other);
  Run(0.5f);
  EXPECT_TRUE(tweens.IsTweening(&panel));
  // Returns how many tweens were stopped. Both tweens of panel are completed on the way, so a
  // jumps to 1, while the tween tagged with other goes on.
  EXPECT_EQ(tweens.Kill(&panel, true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"b complete"});
  EXPECT_FALSE(tweens.IsTweening(&panel));
  EXPECT_TRUE(tweens.IsTweening(&other));
}

TEST_F(TweenTest, TweenWhoseTargetIsGoneDiesSilently) {
  float v = 0;
  int writes = 0;
  bool alive = true;
  // Writes are counted because writing the same value again would not show in v.
  Tween t = tweens.To(Get(v), [&](float x) { v = x, ++writes; }, 1.0f, 1.0f)
                .SetAlive([&] { return alive; })
                .OnComplete(recorder.Note("complete"))
                .OnKill(recorder.Note("kill"));
  Run(0.25f);
  alive = false;
  int writesBefore = writes;
  // The liveness check must come before the setter, as a write to a destroyed target would be
  // invalid. OnKill stays silent as well, since it may refer to the same dead object.
  Run(1.0f);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ControlsOnATweenWhoseTargetIsGoneDoNotTouchTheTarget) {
  float v = 0;
  bool alive = true;
  Tween t = Linear(tweens, v, 1, 1.0f).SetAlive([&] { return alive; }).OnComplete(recorder.Note("complete"));
  Run(0.25f);
  alive = false;
  // On a live target this would write 1 and fire OnComplete. Here it only ends the tween, at once
  // and without waiting for an update.
  t.Complete();
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RecycledHandleIsInert) {
  float a = 0, b = 0;
  Tween old = Linear(tweens, a, 1, 1.0f);
  old.Kill();
  tweens.Update(0, 0);  // returns the slot to the pool
  // May take over the slot that old used, so a stale handle has to be told apart by more than its
  // position in the pool.
  Tween fresh = Linear(tweens, b, 1, 1.0f);
  old.Kill();
  old.Pause();
  old.Complete();
  // Setters must also be harmless on a stale handle and still return something that can be
  // chained. Had SetLoops(5) reached fresh, it would still be active after the second run below.
  old.SetLoops(5).OnComplete(recorder.Note("old"));
  EXPECT_FALSE(old.IsActive());
  EXPECT_NE(old, fresh);
  Run(1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysForRestart) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f).SetAutoKill(false).OnComplete(recorder.Note("complete"));
  // Runs half a second beyond the end. The finished tween stays in the pool but must not complete
  // again.
  Run(1.5f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_EQ(v, 0.0f) << "back to the start value at once";
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  Run(0.5f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"complete", "complete"}));
  // With auto-kill off, the tween leaves the pool only when it is killed explicitly.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsStillUntilPlay) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f);
  Run(0.25f);
  t.Pause();
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, GotoSeeksWithoutCallbacksAndGotoPastTheEndCompletes) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f).SetLoops(2, LoopType::Yoyo).OnStepComplete(recorder.Note("step"));
  // Each loop takes 1 second, so 1.25 is 0.25 into the way back: 1 - 0.25 = 0.75. The seek crosses
  // a loop end without reporting a step, and leaves the tween paused.
  t.Goto(1.25f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(recorder.events.empty());
  // The second argument makes the tween play on from the new position, so 0.25 later it stands at
  // 0.75.
  t.Goto(0.5f, true);
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  // Both loops end at 2.0. A later time is cut to that end, where a yoyo with two loops is back at
  // 0, and the tween auto-kills.
  t.Goto(5.0f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteIsIgnoredForEndlessLoops) {
  float v = 0;
  Tween t = Linear(tweens, v, 1, 1.0f).SetLoops(-1);
  Run(0.5f);
  // An endless tween has no final value to jump to, so the call changes nothing.
  t.Complete();
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, CallbacksMayKillRestartOrCreateTweensMidUpdate) {
  float a = 0, b = 0, c = 0;
  Tween self = Linear(tweens, a, 1, 1.0f);
  // The tween kills itself from its own callback. Update must cope with that and must not go on to
  // complete it.
  self.OnUpdate([&] {
    if (a >= 0.5f) self.Kill();
  });
  self.OnComplete(recorder.Note("a complete"));

  int restarts = 0;
  Tween again = Linear(tweens, b, 1, 0.5f);
  again.OnComplete([&] {
    // Restarting inside OnComplete has to override the auto-kill that would follow. Three passes
    // of 0.5 seconds fit into the run, and the third is left to end.
    if (++restarts < 3) again.Restart();
  });

  // The pool gains a tween while an update is still going through it. The new one starts from c =
  // 1 and brings it back to 0.
  Linear(tweens, c, 1, 0.25f).OnComplete([&] { Linear(tweens, c, 0, 0.25f); });

  Run(2.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(restarts, 3);
  EXPECT_FALSE(again.IsActive()) << "the last completion, not restarted, auto-kills";
  EXPECT_EQ(c, 0.0f) << "the tween created in a callback ran too";
}

TEST_F(TweenTest, AnEmptyStdFunctionCallbackIsNoCallback) {
  // Game code forwards its own optional completion actions straight through.
  std::function<void()> none;
  float v = 0;
  // Calling an empty std::function throws std::bad_function_call, so emptiness has to be noticed
  // before the tween completes.
  Tween t = Linear(tweens, v, 1, 0.25f).OnComplete(none);
  Run(0.5f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FinishedTweensReleaseWhatTheirCallbacksCaptured) {
  auto owned = std::make_shared<int>(7);
  float v = 0;
  // Each lambda holds its own copy of the shared pointer, so the count falls back to 1 only once
  // the tweens have let go of every callback, the alive check included.
  Linear(tweens, v, 1, 0.25f).OnComplete([owned] {}).SetAlive([owned] { return true; });
  Tween killed = Linear(tweens, v, 1, 1.0f).OnKill([owned] {});
  killed.Kill();
  // Lets the first tween finish and gives the manager updates after the kill.
  Run(0.5f);
  EXPECT_EQ(owned.use_count(), 1);
}

}  // namespace
}  // namespace engine::testing
