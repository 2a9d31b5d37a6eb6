// A steady-state update never allocates.
#include <engine/anim/AnimatorRuntime.h>
#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "testkit/AllocationCounter.h"

using namespace engine;
using namespace animtest;

TEST(AnimatorAllocation, UpdatesWithFadesEventsLayersAndAPoseAllocateNothing) {
  auto run = Clip("run", 0.4f, true), punch = Clip("punch", 0.3f, false);
  run->curves = {{"Body", "localPosition.y", AnimationCurve::Linear(0, 0, 0.4f, 1)},
                 {"Body/Arm.L", "localEulerAngles.x", AnimationCurve::Linear(0, -30, 0.4f, 30)}};
  run->events = {Event(0.1f, "OnStep"), Event(0.3f, "OnStep")};
  punch->curves = {{"Body/Arm.L", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 0.3f, 90)}};
  punch->events = {Event(0.15f, "Attack")};
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Attack", AnimatorParameterType::Trigger)};
  AnimatorLayer base, upper;
  base.states = {State("Run", run), State("Punch", punch)};
  base.states[0].transitions = {On("Punch", {If("Attack")})};
  // On() builds an instant switch. A duration above zero makes the two clips overlap, so that
  // fading is measured too.
  base.states[0].transitions[0].duration = 0.1f;
  base.states[1].transitions = {AtExitTime("Run", 0.9f)};
  base.states[1].transitions[0].duration = 0.1f;
  upper.defaultWeight = 0.5f;
  upper.states = {State("Lean", run)};
  c->layers = {base, upper};

  AnimatorRuntime anim(c);
  RecordingBinding body;
  body.Add("Body", AnimatedProperty::LocalPosition, {0, 0, 0, 0});
  body.Add("Body/Arm.L", AnimatedProperty::LocalRotation, {0, 0, 0, 1});
  EventRecorder events;
  // 300 frames of 1/60 s are 5 s, or 12.5 run cycles with two steps each per layer, so 1000
  // entries are enough to keep the vector from growing while allocations are counted.
  events.fired.reserve(1000);
  anim.Bind(&body);
  anim.SetEventReceiver(&events);
  const int attackId = AnimatorStringToHash("Attack");

  // Counting starts after construction, binding and reserving, with no warm-up frame, so even the
  // first Update and the first fade must do without allocating.
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  for (int frame = 0; frame < 300; ++frame) {
    // Fires on frames 0, 40 and so on up to 280, eight times. 40 frames last 0.67 s, which
    // outlasts the 0.3 s punch.
    if (frame % 40 == 0) anim.SetTrigger(attackId);
    anim.Update(1.0f / 60);
    (void)anim.GetCurrentClipInfo(0);
    (void)anim.GetCurrentStateInfo(0).IsName("Punch");
  }
  EXPECT_EQ(allocations.Count(), 0);
  // Shows that events really fired; a runtime that did nothing would pass the allocation check as
  // well.
  EXPECT_GT(events.Count("Attack"), 3);
  EXPECT_GT(events.Count("OnStep"), 10);
}
