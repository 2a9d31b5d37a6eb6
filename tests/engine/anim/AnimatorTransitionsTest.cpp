/*
 * Checks when an animator changes state and how it fades between states. The tests build small
 * controllers, step an AnimatorRuntime by chosen times and read the state, clip and transition
 * info of a layer. A step first advances the playing state and then weighs transitions, so a state
 * entered without a fade starts at time 0 and gets its first share of time from the next step.
 * Times in the info are normalized, with 1.0 as one clip length.
 */
#include <engine/anim/AnimatorRuntime.h>
#include <gtest/gtest.h>

#include "AnimTestKit.h"

using namespace engine;
using namespace animtest;

namespace {

using Type = AnimatorParameterType;

bool InState(const AnimatorRuntime& a, const char* name, int layer = 0) {
  return a.GetCurrentStateInfo(layer).IsName(name);
}

// Starts in the first state passed, as no default is named, so callers put the state under test
// first.
std::shared_ptr<AnimatorController> TwoStates(AnimatorState a, AnimatorState b,
                                              std::vector<AnimatorParameter> parameters = {}) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Test";
  c->parameters = std::move(parameters);
  AnimatorLayer layer;
  layer.states = {std::move(a), std::move(b)};
  c->layers = {layer};
  return c;
}

}  // namespace

TEST(AnimatorExitTime, AOneShotStateLeavesWhenItsTimePassesTheExitTime) {
  AnimatorState a = State("A", Clip("a", 2, false));
  a.transitions = {AtExitTime("B", 0.75f)};
  AnimatorRuntime anim(TwoStates(a, State("B")));
  // 1.4 s of a 2 s clip is 0.7, just short of the exit at 0.75. The next 0.2 s brings it to 0.8
  // and past it.
  anim.Update(1.4f);
  EXPECT_TRUE(InState(anim, "A"));
  EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 0.7f, 1e-5f);
  anim.Update(0.2f);
  EXPECT_TRUE(InState(anim, "B"));
}

TEST(AnimatorExitTime, OnALoopAnExitTimeBelowOneIsTestedOncePerCycle) {
  // The condition comes true after this cycle's exit point: the state waits for the next cycle.
  AnimatorState a = State("A", Clip("a", 1, true));
  a.transitions = {AtExitTime("B", 0.5f)};
  a.transitions[0].conditions = {If("Go")};
  AnimatorRuntime anim(TwoStates(a, State("B"), {Param("Go", Type::Bool)}));
  anim.Update(0.7f);
  anim.SetBool("Go", true);
  // Go is true and the time is well beyond 0.5, so a plain test for time past the exit point would
  // leave here. What counts on a loop is crossing the point within a step, and 0.7 to 1.4 crosses
  // neither 0.5 nor 1.5.
  anim.Update(0.7f);  // 1.4: not yet at 1.5
  EXPECT_TRUE(InState(anim, "A"));
  anim.Update(0.2f);  // 1.6 crosses 1.5
  EXPECT_TRUE(InState(anim, "B"));
}

TEST(AnimatorExitTime, AFinishedOneShotStillLeavesWhenItsConditionComesTrueLater) {
  AnimatorState a = State("A", Clip("a", 1, false));
  a.transitions = {AtExitTime("B", 0.9f)};
  a.transitions[0].conditions = {If("Close")};
  AnimatorRuntime anim(TwoStates(a, State("B"), {Param("Close", Type::Trigger)}));
  // The clip ended long ago and the exit point at 0.9 was crossed while Close was unset. A
  // one-shot never comes round to that point again, so having passed it must be enough, or the
  // state would be stuck.
  anim.Update(3.0f);
  EXPECT_TRUE(InState(anim, "A"));
  anim.SetTrigger("Close");
  anim.Update(0.01f);
  EXPECT_TRUE(InState(anim, "B"));
}

TEST(AnimatorAnyState, AnyStateTransitionsWinFromEveryStateAndMayBeBarredFromRestarting) {
  // Both passes end in a state named Hit, so only its time can tell a restart from a state that
  // kept playing.
  for (bool canRestart : {false, true}) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Hit", Type::Trigger), Param("Run", Type::Bool)};
    AnimatorLayer layer;
    layer.states = {State("Idle", Clip("idle", 1, true)), State("Run", Clip("run", 1, true)),
                    State("Hit", Clip("hit", 1, false))};
    layer.states[0].transitions = {On("Run", {If("Run")})};
    layer.states[1].transitions = {On("Idle", {{AnimatorConditionMode::IfNot, "Run", 0}})};
    layer.anyStateTransitions = {On("Hit", {If("Hit")})};
    layer.anyStateTransitions[0].canTransitionToSelf = canRestart;
    c->layers = {layer};
    AnimatorRuntime anim(c);

    anim.SetBool("Run", true);
    anim.SetTrigger("Hit");  // both routes open: the any-state one is tried first
    anim.Update(0.1f);
    ASSERT_TRUE(InState(anim, "Hit"));
    anim.Update(0.3f);
    anim.SetTrigger("Hit");
    // Hit was 0.3 s into its 1 s clip. Without a restart the step takes it to 0.4; with one, the
    // time drops to 0 after the step has been added, not to 0.1.
    anim.Update(0.1f);
    float t = anim.GetCurrentStateInfo(0).normalizedTime;
    if (canRestart)
      EXPECT_NEAR(t, 0.0f, 1e-5f) << "restarted";
    else
      EXPECT_NEAR(t, 0.4f, 1e-5f) << "kept playing";
  }
}

TEST(AnimatorCrossFade, PlaysTwoClipsDuringTheFadeAndOneAfterIt) {
  auto walk = Clip("walk", 1, true), punch = Clip("punch", 2, false);
  AnimatorState a = State("Walk", walk);
  a.transitions = {On("Punch", {If("Attack")})};
  a.transitions[0].duration = 0.5f;
  AnimatorRuntime anim(TwoStates(a, State("Punch", punch), {Param("Attack", Type::Trigger)}));
  EXPECT_EQ(anim.GetCurrentClipInfo(0).size(), 1);

  anim.SetTrigger("Attack");
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInTransition(0));
  // The previous step only started the fade, so its weight now is 0.2 / 0.5 = 0.4 for Punch and
  // 0.6 for Walk. Until the fade ends Walk remains the current state and Punch is reported as the
  // next.
  anim.Update(0.2f);
  AnimatorClipInfoList clips = anim.GetCurrentClipInfo(0);
  ASSERT_EQ(clips.size(), 2);
  EXPECT_EQ(clips[0].clip, walk.get());
  EXPECT_EQ(clips[1].clip, punch.get());
  EXPECT_NEAR(clips[1].weight, 0.4f, 1e-5f);
  EXPECT_NEAR(clips[0].weight + clips[1].weight, 1.0f, 1e-6f);
  EXPECT_TRUE(anim.GetNextStateInfo(0).IsName("Punch"));
  EXPECT_TRUE(InState(anim, "Walk"));

  // This brings the fade to its full 0.5 s. Punch has been playing since the fade began, so it
  // takes over at 0.5 s and not from its start.
  anim.Update(0.3f);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_TRUE(InState(anim, "Punch"));
  EXPECT_EQ(anim.GetCurrentClipInfo(0).size(), 1);
  EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);  // 0.5 s of a 2 s clip
  // Outside a fade there is no next state, which shows as a name hash of 0.
  EXPECT_EQ(anim.GetNextStateInfo(0).nameHash, 0);
}

TEST(AnimatorCrossFade, NormalizedDurationAndOffsetAreMeasuredInCycles) {
  AnimatorState a = State("A", Clip("a", 2, true));
  a.transitions = {On("B", {If("Go")})};
  a.transitions[0].hasFixedDuration = false;
  a.transitions[0].duration = 0.5f;  // half of A's 2 s cycle
  // The offset counts in the cycle of the state being entered, so B starts at 0.5, which is 2 s
  // into its 4 s clip.
  a.transitions[0].offset = 0.5f;
  AnimatorRuntime anim(TwoStates(a, State("B", Clip("b", 4, true)), {Param("Go", Type::Trigger)}));
  anim.SetTrigger("Go");
  anim.Update(0.0f);
  EXPECT_NEAR(anim.GetNextStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  // The fade lasts 0.5 * 2 = 1 s. Read as seconds it would be over by now, and measured in B's
  // cycle it would outlast the next step too.
  anim.Update(0.75f);
  EXPECT_TRUE(anim.IsInTransition(0));
  anim.Update(0.25f);
  EXPECT_FALSE(anim.IsInTransition(0));
}

TEST(AnimatorCrossFade, ATriggerSetDuringAFadeFiresOnceTheFadeEnds) {
  AnimatorState a = State("A", Clip("a", 1, true)), b = State("B", Clip("b", 1, true));
  a.transitions = {On("B", {If("Go")})};
  a.transitions[0].duration = 0.5f;
  b.transitions = {On("A", {If("Go")})};
  AnimatorRuntime anim(TwoStates(a, b, {Param("Go", Type::Trigger)}));
  anim.SetTrigger("Go");
  anim.Update(0.1f);
  anim.SetTrigger("Go");
  // The first Go was consumed when the fade began. The second is left waiting, as a running fade
  // isn't cut short by it.
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInTransition(0));
  anim.Update(0.5f);  // fade ends in B, whose own transition takes the waiting trigger
  EXPECT_TRUE(InState(anim, "A"));
}

TEST(AnimatorPlay, JumpsAtOnceToTheStateAndTimeAndCancelsAFade) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Go", Type::Trigger)};
  AnimatorLayer base, upper;
  base.states = {State("A", Clip("a", 1, true)), State("B", Clip("b", 2, true))};
  base.states[0].transitions = {On("B", {If("Go")})};
  base.states[0].transitions[0].duration = 1;
  upper.name = "Upper";
  upper.states = {State("Rest"), State("Wave", Clip("wave", 1, false))};
  c->layers = {base, upper};
  AnimatorRuntime anim(c);

  anim.SetTrigger("Go");
  anim.Update(0.1f);
  ASSERT_TRUE(anim.IsInTransition(0));
  // Play acts at once: the checks below see the new state and time without an Update in between.
  anim.Play("A", 0, 0.5f);
  EXPECT_FALSE(anim.IsInTransition(0));
  EXPECT_TRUE(InState(anim, "A"));
  EXPECT_NEAR(anim.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);

  anim.Play("Wave");  // layer -1: found on the second layer
  EXPECT_TRUE(InState(anim, "Wave", 1));
  EXPECT_TRUE(InState(anim, "A", 0));

  LogCounter log;
  // An unknown state name logs one warning and leaves the layers where they were.
  anim.Play("Nowhere");
  EXPECT_EQ(log.warnings, 1);
  EXPECT_TRUE(InState(anim, "A", 0));
  EXPECT_EQ(anim.GetLayerIndex("Upper"), 1);
}

TEST(AnimatorStates, AStateWithoutAClipTimesAsOneSecondAndPlaysNoClip) {
  AnimatorState idle = State("Idle");
  idle.transitions = {AtExitTime("Fade", 1.0f)};
  AnimatorRuntime anim(TwoStates(idle, State("Fade", Clip("fade", 1, false))));
  EXPECT_TRUE(anim.GetCurrentClipInfo(0).empty());
  anim.Update(0.5f);
  EXPECT_NEAR(anim.GetCurrentStateInfo(0).length, 1.0f, 1e-6f);
  EXPECT_TRUE(InState(anim, "Idle"));
  // Two halves make exactly 1.0, so reaching the exit time is enough; it needn't be exceeded.
  anim.Update(0.5f);
  EXPECT_TRUE(InState(anim, "Fade"));
}

TEST(AnimatorStates, StateSpeedAndTheRuntimeSpeedScalePlayback) {
  AnimatorState a = State("A", Clip("a", 1, true));
  a.speed = 2;
  a.tag = "Attack";
  AnimatorRuntime anim(TwoStates(a, State("B")));
  anim.SetSpeed(0.5f);
  // The two speeds multiply: 0.3 s * 2 * 0.5 moves the 1 s clip by 0.3.
  anim.Update(0.3f);
  AnimatorStateInfo info = anim.GetCurrentStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-5f);
  EXPECT_TRUE(info.IsTag("Attack"));
  EXPECT_TRUE(info.loop);
}

TEST(AnimatorController, MistakesAreLoggedOnceAndTheBrokenPartsIgnored) {
  LogCounter log;
  auto c = std::make_shared<AnimatorController>();
  c->name = "Broken";
  c->parameters = {Param("Go", Type::Trigger), Param("Count", Type::Int)};
  AnimatorLayer layer;
  layer.defaultState = "Missing";
  layer.states = {State("A"), State("B")};
  layer.states[0].transitions = {
      On("Nowhere", {If("Go")}),                                  // unknown destination
      On("B", {If("Unknown")}),                                   // unknown parameter
      On("B", {{AnimatorConditionMode::Greater, "Go", 0}}),       // a trigger is not a number
      On("B", {{AnimatorConditionMode::If, "Count", 0}}),         // an int is not a bool
      On("B", {}),                                                // would fire every frame
      On("B", {{AnimatorConditionMode::Equals, "Count", 2}}),     // the one good transition
  };
  c->layers = {layer};
  AnimatorRuntime anim(c);
  // One for the missing default state and five for the broken transitions, all logged during
  // construction. The layer falls back to its first state.
  EXPECT_EQ(log.errors, 6);
  EXPECT_TRUE(InState(anim, "A"));
  anim.SetTrigger("Go");
  // A bad transition has to be dropped whole. If only its faulty condition went, what remained
  // would have no conditions and would leave A on this step.
  anim.Update(0.1f);
  EXPECT_TRUE(InState(anim, "A"));
  anim.SetInteger("Count", 2);
  anim.Update(0.1f);
  EXPECT_TRUE(InState(anim, "B"));
}
