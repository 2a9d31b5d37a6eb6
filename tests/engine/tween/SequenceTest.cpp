// Sequences: placing items on a timeline, their callbacks, loops and nesting.
#include "TweenTestKit.h"

namespace engine::testing {
namespace {

class SequenceTest : public TweenTest {
 protected:
  // Linear easing makes the value proportional to the time, so expected values can be worked out
  // by hand. The getter and setter hold a reference to v, which must outlive the tween.
  Tween Linear(float& v, float end, float duration) {
    return tweens.To(Get(v), Set(v), end, duration).SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceItemsOnTheTimeline) {
  // c and d start at -1, away from both 0 and their end value, so that a write made too early
  // shows up.
  float a = 0, b = 0, c = -1, d = -1;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f))      // 0 .. 1
      .Join(Linear(b, 1, 0.5f))     // 0 .. 0.5
      .Append(Linear(c, 3, 1.0f))   // 1 .. 2
      .Insert(0.5f, Linear(d, 3, 0.25f));  // 0.5 .. 0.75
  // Only the two appended tweens lengthen the timeline. The joined one shares the start of the
  // first, and the inserted one ends at 0.75, inside it.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(c, -1.0f) << "an item not reached yet leaves its target alone";
  EXPECT_EQ(d, -1.0f);
  // The time is now 0.625, half way through d's stretch of 0.5 to 0.75: -1 + 4 * 0.5 = 1.
  Run(0.375f);
  EXPECT_FLOAT_EQ(d, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // At 1.5 the third item is half way from -1 to 3, which is 1 again.
  Run(0.875f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(c, 1.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(c, 3.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksFireInTimelineOrderAtTheirTimes) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f).OnStart(recorder.Note("a start")).OnComplete(recorder.Note("a complete")))
      .AppendCallback(recorder.Note("first"))
      .AppendInterval(0.5f)
      .AppendCallback(recorder.Note("second"))
      .InsertCallback(0.25f, recorder.Note("early"));
  s.OnStart(recorder.Note("seq start")).OnComplete(recorder.Note("seq complete")).OnKill(recorder.Note("seq kill"));
  // Stops short of 1.5, where "second" is due. The end of a and "first" both fall on 1.0, and
  // there the item that was appended earlier reports first.
  Run(1.25f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"seq start", "a start", "early", "a complete", "first"}));
  // The interval puts "second" at 1.5, which is also the end of the sequence, so a single step
  // fires the callback, the completion and the kill, in that order.
  Run(0.25f);
  EXPECT_EQ(recorder.events.back(), "seq kill");
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"seq start", "a start", "early", "a complete", "first", "second",
                                      "seq complete", "seq kill"}));
}

TEST_F(SequenceTest, LaterItemsOnTheSamePropertyStartWhereEarlierOnesEnded) {
  // Like a coin that first spreads out, then flies to the counter.
  float x = 0;
  Sequence s = tweens.CreateSequence();
  // The prepended interval pushes both tweens back by 0.5, so one pass lasts 2.5 seconds.
  s.Append(Linear(x, 10, 1.0f)).Append(Linear(x, 4, 1.0f)).PrependInterval(0.5f);
  s.SetLoops(2);
  Run(0.5f);
  EXPECT_EQ(x, 0.0f);
  // At 2.0 the second tween is half way from 10, where the first one left x, to 4: that makes 7.
  Run(1.5f);
  EXPECT_FLOAT_EQ(x, 7.0f);
  // At 2.75 the second pass is 0.25 in and still inside the leading interval, so only the rewind
  // can have brought x back to 0.
  Run(0.75f);
  EXPECT_EQ(x, 0.0f) << "the next loop rewinds to the first item's start, not the second's";
}

TEST_F(SequenceTest, ChildDelayShiftsItOnTheTimeline) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  // The child's delay counts as part of its length: 0.5 + 1.0 = 1.5. At 1.0 the tween itself has
  // run for 0.5.
  s.Append(Linear(a, 1, 1.0f).SetDelay(0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, NestedSequencesPlayAsOneItem) {
  float a = 0, b = 0;
  Sequence inner = tweens.CreateSequence();
  inner.Append(Linear(a, 1, 0.5f)).AppendCallback(recorder.Note("inner end"));
  Sequence outer = tweens.CreateSequence();
  outer.Append(inner).AppendCallback(recorder.Note("outer middle")).Append(Linear(b, 1, 0.5f));
  outer.OnComplete(recorder.Note("outer end"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  // Only the outer sequence counts as active. The inner one and the tweens belong to it and are
  // not counted on their own.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Run(0.75f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Run(0.25f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"inner end", "outer middle", "outer end"}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRefireCallbacks) {
  float a = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f)).AppendCallback(recorder.Note("end of pass"));
  s.SetLoops(2);
  // The callback sits exactly on the loop boundary at 1.0. It has to fire once in each pass,
  // neither lost nor doubled when the time wraps.
  Run(1.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  Run(0.75f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"end of pass", "end of pass"}));
  // The last pass rests on its end value and does not rewind as the one before it did.
  EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysItsChildrenBackwards) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f)).Append(Linear(b, 1, 1.0f));
  s.SetLoops(2, LoopType::Yoyo);
  // One pass takes 2 seconds, so 2.5 is 0.5 into the way back. The children run in reverse order:
  // b falls first while a still holds 1, and a follows once b is back at 0.
  Run(2.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, StartedSequenceAcceptsNoMoreItems) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f));
  // The first update starts the sequence, and from then on its timeline is closed.
  tweens.Update(0.125f, 0.125f);
  Tween late = Linear(b, 1, 1.0f);
  s.Append(late);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(late.IsPlaying()) << "the refused tween plays on its own";
}

// Unlike an explicit kill, the death of a target fires nothing, not even OnKill. The second tween
// never starts, so b stays untouched.
TEST_F(SequenceTest, ChildWhoseTargetDiesKillsTheWholeSequenceSilently) {
  float a = 0, b = 0;
  bool alive = true;
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1, 1.0f).SetAlive([&] { return alive; })).AppendCallback(recorder.Note("callback"));
  s.Append(Linear(b, 1, 1.0f));
  s.OnComplete(recorder.Note("complete")).OnKill(recorder.Note("kill"));
  Run(0.5f);
  alive = false;
  Run(2.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildWhoseTargetDiesAfterItFinishedLetsTheSequenceGoOn) {
  // The coin is destroyed on arrival; the counter's bounce after it must still play.
  float coin = 0, counter = 0;
  bool coinAlive = true;
  Sequence s = tweens.CreateSequence();
  // The target dies in the completion callback of its own tween, at 0.5. A finished child must no
  // longer have its target checked, or the sequence would die here as in the test above.
  s.Append(Linear(coin, 1, 0.5f).SetAlive([&] { return coinAlive; }).OnComplete([&] { coinAlive = false; }));
  // Append returns the sequence, so this OnComplete belongs to the sequence and not to the counter
  // tween.
  s.Append(Linear(counter, 1, 0.5f)).OnComplete(recorder.Note("complete"));
  Run(1.0f);
  EXPECT_FLOAT_EQ(counter, 1.0f);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, DelayedCallRunsOnceAfterItsDelay) {
  tweens.DelayedCall(0.5f, recorder.Note("called"));
  Run(0.375f);
  EXPECT_TRUE(recorder.events.empty());
  // Runs far past the delay, to 1.375, so that a second call would be recorded too.
  Run(1.0f);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"called"});
}

}  // namespace
}  // namespace engine::testing
