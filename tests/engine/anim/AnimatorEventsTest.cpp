/*
 * Pins down when clip events fire as an AnimatorRuntime advances: on entry, on crossing, across
 * loop wraps, after a jump and during a fade. The tests build a small controller, attach a
 * receiver and call Update with chosen steps, so event times can be worked out by adding the steps
 * up. The last test uses a receiver that calls back into the runtime while an update is running.
 */
#include <engine/anim/AnimatorRuntime.h>
#include <gtest/gtest.h>

#include "AnimTestKit.h"

using namespace engine;
using namespace animtest;

namespace {

using Type = AnimatorParameterType;

// The layer is copied into the controller, so it must be complete before that assignment.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<const AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer layer;
  layer.states = {State("A", std::move(clip))};
  c->layers = {layer};
  return c;
}

}  // namespace

// The second update ends exactly on 0.5 and already fires, so the end of a step is included. The
// clip does not loop, so running on to 2.0 s adds nothing.
TEST(AnimatorEvents, AnEventFiresOnceInTheUpdateThatCrossesItsTime) {
  auto clip = Clip("attack", 1, false);
  clip->events = {Event(0.5f, "Attack")};
  AnimatorRuntime anim(OneState(clip));
  EventRecorder events;
  anim.SetEventReceiver(&events);
  std::vector<int> countAfterEachUpdate;
  for (int i = 0; i < 8; ++i) {
    anim.Update(0.25f);
    countAfterEachUpdate.push_back(events.Count("Attack"));
  }
  EXPECT_EQ(countAfterEachUpdate, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(AnimatorEvents, ALoopFiresItsEventsEveryCycleEvenWithinOneLongUpdate) {
  auto clip = Clip("run", 1, true);
  clip->events = {Event(0.25f, "OnStep"), Event(0.75f, "OnStep")};
  for (float step : {0.1f, 3.1f}) {
    AnimatorRuntime anim(OneState(clip));
    EventRecorder events;
    anim.SetEventReceiver(&events);
    // Both steps cover 3.1 s, in 31 updates or in one. That is three full cycles of two events,
    // and 0.1 s into the fourth is still before 0.25. The bound of 3.05 leaves half a small step
    // of room for rounding.
    for (float t = 0; t < 3.05f; t += step) anim.Update(step);
    EXPECT_EQ(events.Count("OnStep"), 6) << "step " << step;
  }
}

TEST(AnimatorEvents, AnEventAtTimeZeroFiresOnEntryAndOnEveryWrap) {
  auto clip = Clip("loop", 1, true);
  clip->events = {Event(0, "Begin")};
  AnimatorRuntime anim(OneState(clip));
  EventRecorder events;
  anim.SetEventReceiver(&events);
  anim.Update(0.5f);
  EXPECT_EQ(events.Count("Begin"), 1);
  anim.Update(0.25f);
  EXPECT_EQ(events.Count("Begin"), 1);
  // 0.5 + 0.25 + 0.5 = 1.25 passes the wrap at 1, which fires the event a second time.
  anim.Update(0.5f);
  EXPECT_EQ(events.Count("Begin"), 2);
}

TEST(AnimatorEvents, PlayingPastAnEventSkipsItAndAnEventAtTheNewTimeFires) {
  auto clip = Clip("blow", 1, true);
  clip->events = {Event(0.5f, "Attack"), Event(0.6f, "Land")};
  AnimatorRuntime anim(OneState(clip));
  EventRecorder events;
  anim.SetEventReceiver(&events);
  anim.Update(0.1f);
  anim.Play("A", 0, 0.6f);
  // Plays from 0.6 to 0.7. Land lies on the new starting time and fires, while Attack at 0.5 was
  // jumped over and stays silent.
  anim.Update(0.1f);
  EXPECT_EQ(events.fired, (std::vector<std::string>{"Land"}));
  anim.Update(0.85f);  // 1.55: the next cycle's blow
  EXPECT_EQ(events.Count("Attack"), 1);
}

TEST(AnimatorEvents, AStateEnteredByATransitionFiresItsEntryEventAndBothFadingClipsFire) {
  auto idle = Clip("idle", 1, true), punch = Clip("punch", 1, false);
  idle->events = {Event(0.2f, "IdleTick")};
  punch->events = {Event(0, "StartAttack"), Event(0.1f, "Attack")};
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Attack", Type::Trigger)};
  AnimatorLayer layer;
  layer.states = {State("Idle", idle), State("Punch", punch)};
  layer.states[0].transitions = {On("Punch", {If("Attack")})};
  layer.states[0].transitions[0].duration = 0.5f;
  c->layers = {layer};
  AnimatorRuntime anim(c);
  EventRecorder events;
  anim.SetEventReceiver(&events);

  anim.SetTrigger("Attack");
  // Idle reaches 0.1 and the fade begins, but Punch has not advanced yet, so even its event at
  // time 0 waits for the next update.
  anim.Update(0.1f);
  EXPECT_TRUE(events.fired.empty());
  anim.Update(0.15f);  // idle crosses 0.2 while punch starts and crosses 0.1
  EXPECT_EQ(events.fired, (std::vector<std::string>{"IdleTick", "StartAttack", "Attack"}));
}

namespace {

// Reacts to an event by driving the same runtime, as a component method would.
struct Reactor : IAnimationEventReceiver {
  // Not owned, and must be set before the first event, as it is used unchecked.
  AnimatorRuntime* anim = nullptr;
  void OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName == "Close") anim->Play("Closed");
    anim->Update(1.0f);  // refused: it would re-enter the update in progress
  }
};

}  // namespace

TEST(AnimatorEvents, AReceiverMayDriveTheRuntimeButNotUpdateIt) {
  auto closing = Clip("closing", 0.5f, false);
  closing->events = {Event(0.5f, "Close")};
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer layer;
  layer.states = {State("Closing", closing), State("Closed")};
  c->layers = {layer};
  AnimatorRuntime anim(c);
  Reactor reactor;
  reactor.anim = &anim;
  anim.SetEventReceiver(&reactor);
  LogCounter log;
  // Passes the event at 0.5 s, whose receiver plays Closed and then tries a nested Update of 1 s.
  // Closed still stands at 0, so neither that second nor the remaining 0.1 s reached it, and the
  // one logged error is the refusal.
  anim.Update(0.6f);
  EXPECT_TRUE(anim.GetCurrentStateInfo(0).IsName("Closed"));
  EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 0.0f, 1e-6f);
  EXPECT_EQ(log.errors, 1);
}
