/*
 * Checks the values an AnimatorRuntime writes to the object it animates. The tests give clips
 * curves, wrap them in a controller, bind the runtime to a RecordingBinding that holds a rest
 * pose, step time and compare what the binding then holds. The rest pose matters throughout: it
 * fills components no curve drives, stands in for the missing side of a fade, and comes back when
 * nothing animates a target any more. Bind comes before Update, since targets are resolved there.
 */
#include <engine/anim/AnimatorRuntime.h>
#include <gtest/gtest.h>

#include "AnimTestKit.h"

using namespace engine;
using namespace animtest;

namespace {

using P = AnimatedProperty;
using Type = AnimatorParameterType;

// Compares component by component, so a quaternion must match in sign too: q and -q are the same
// rotation but would fail here.
void ExpectNear(Vector4 actual, Vector4 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
  EXPECT_NEAR(actual.w, expected.w, 1e-4f) << what;
}

ClipCurve Curve(std::string path, std::string property, AnimationCurve curve) {
  return {std::move(path), std::move(property), std::move(curve)};
}

// A body with an arm: the rest pose every test starts from.
RecordingBinding Body() {
  // Every kind of value travels in a Vector4: positions and scales leave w at 0, rotations are
  // quaternions, and Active and Float use x alone.
  RecordingBinding b;
  b.Add("", P::LocalPosition, {0, 0, 0, 0});
  b.Add("Body", P::LocalPosition, {1, 2, 3, 0});
  b.Add("Body", P::LocalScale, {1, 1, 1, 0});
  b.Add("Body/Arm.L", P::LocalRotation, ToAnimatedValue(Quaternion::Euler(10, 0, 0)));
  b.Add("Body/Arm.L", P::Active, {1, 0, 0, 0});
  b.Add("Body", P::Float, {0.5f, 0, 0, 0}, "Glow");
  return b;
}

// Wraps the states in a single layer with one trigger, Go. No default state is named, so the
// runtime starts in the first one given.
std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorState> states) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Go", Type::Trigger)};
  AnimatorLayer layer;
  layer.states = std::move(states);
  c->layers = {layer};
  return c;
}

}  // namespace

TEST(AnimatorPose, WritesSampledValuesAndKeepsTheRestOfComponentsNoCurveDrives) {
  auto clip = Clip("bounce", 1, false);
  clip->curves = {Curve("Body", "localPosition.y", AnimationCurve::Linear(0, 2, 1, 4)),
                  Curve("Body/Arm.L", "localEulerAngles.y", AnimationCurve::Constant(90)),
                  Curve("Body/Arm.L", "active", AnimationCurve::Constant(0)),
                  Curve("Body", "Glow", AnimationCurve::Linear(0, 0, 1, 1))};
  AnimatorRuntime anim(Controller({State("A", clip)}));
  RecordingBinding body = Body();
  anim.Bind(&body);
  // Halfway through the 1 s clip, y is 2 + (4 - 2) * 0.5 = 3, while x = 1 and z = 3 come from the
  // rest pose. Euler curves are merged as angles before the quaternion is made: rest (10, 0, 0)
  // with y keyed to 90 gives (10, 90, 0).
  anim.Update(0.5f);
  ExpectNear(body.Value("Body", P::LocalPosition), {1, 3, 3, 0}, "x and z stay at rest");
  ExpectNear(body.Value("Body/Arm.L", P::LocalRotation), ToAnimatedValue(Quaternion::Euler(10, 90, 0)),
             "the keyed Euler angle joins the rest angles");
  ExpectNear(body.Value("Body/Arm.L", P::Active), {0, 0, 0, 0});
  ExpectNear(body.Value("Body", P::Float, "Glow"), {0.5f, 0, 0, 0});
  ExpectNear(body.Value("Body", P::LocalScale), {1, 1, 1, 0}, "not animated, not touched");
}

TEST(AnimatorPose, QuaternionCurvesAreNormalizedAndLoopsWrapTheirTime) {
  auto clip = Clip("spin", 2, true);
  clip->curves = {Curve("Body/Arm.L", "localRotation.x", AnimationCurve::Constant(0)),
                  Curve("Body/Arm.L", "localRotation.y", AnimationCurve::Constant(2)),
                  Curve("Body/Arm.L", "localRotation.z", AnimationCurve::Constant(0)),
                  Curve("Body/Arm.L", "localRotation.w", AnimationCurve::Constant(0)),
                  Curve("", "localPosition.z", AnimationCurve::Linear(0, 0, 2, 2))};
  AnimatorRuntime anim(Controller({State("A", clip)}));
  RecordingBinding body = Body();
  anim.Bind(&body);
  // 2.5 s in a 2 s loop wraps to 0.5 s, where the z curve reads 0.5. The constant quaternion (0,
  // 2, 0, 0) has length 2 and must come out as (0, 1, 0, 0).
  anim.Update(2.5f);
  ExpectNear(body.Value("Body/Arm.L", P::LocalRotation), {0, 1, 0, 0});
  ExpectNear(body.Value("", P::LocalPosition), {0, 0, 0.5f, 0});
}

TEST(AnimatorPose, ACrossFadeBlendsBothClipsAndFadesAOneSidedTargetToRest) {
  auto left = Clip("left", 1, true), right = Clip("right", 1, true);
  left->curves = {Curve("Body", "localPosition.x", AnimationCurve::Constant(-2)),
                  Curve("Body/Arm.L", "localEulerAngles.x", AnimationCurve::Constant(90))};
  right->curves = {Curve("Body", "localPosition.x", AnimationCurve::Constant(4))};
  AnimatorState a = State("Left", left);
  a.transitions = {On("Right", {If("Go")})};
  a.transitions[0].duration = 1;
  AnimatorRuntime anim(Controller({a, State("Right", right)}));
  RecordingBinding body = Body();
  anim.Bind(&body);
  anim.SetTrigger("Go");
  // A step of zero takes the transition and starts the fade at weight 0, so the next 0.5 s counts
  // in full towards its 1 s.
  anim.Update(0);
  anim.Update(0.5f);
  // At half weight x is -2 * 0.5 + 4 * 0.5 = 1. Only the left clip keys the arm, so the rest pose
  // stands in for the other side: (90 + 10) / 2 = 50.
  ExpectNear(body.Value("Body", P::LocalPosition), {1, 2, 3, 0});
  ExpectNear(body.Value("Body/Arm.L", P::LocalRotation), ToAnimatedValue(Quaternion::Euler(50, 0, 0)),
             "halfway between the keyed 90 and the rest 10");
  anim.Update(0.5f);
  ExpectNear(body.Value("Body/Arm.L", P::LocalRotation), ToAnimatedValue(Quaternion::Euler(10, 0, 0)));
}

TEST(AnimatorPose, AHigherLayerOverridesOnlyWhatItAnimatesByItsWeight) {
  auto walk = Clip("walk", 1, true), wave = Clip("wave", 1, true);
  walk->curves = {Curve("Body", "localPosition.x", AnimationCurve::Constant(2)),
                  Curve("Body", "localPosition.y", AnimationCurve::Constant(6))};
  wave->curves = {Curve("Body", "localPosition.x", AnimationCurve::Constant(4)),
                  Curve("Body/Arm.L", "active", AnimationCurve::Constant(0))};
  auto c = Controller({State("Walk", walk)});
  AnimatorLayer upper;
  upper.defaultWeight = 0.5f;
  upper.states = {State("Wave", wave)};
  c->layers.push_back(upper);
  AnimatorRuntime anim(c);
  RecordingBinding body = Body();
  anim.Bind(&body);
  // Layers apply from the bottom up, each moving the result towards its own value by its weight: x
  // goes from walk's 2 halfway to wave's 4 and ends at 3.
  anim.Update(0.1f);
  // The upper layer only animates x of the position; y, z come from below (walk's y, rest z).
  ExpectNear(body.Value("Body", P::LocalPosition), {3, 6, 3, 0});
  ExpectNear(body.Value("Body/Arm.L", P::Active), {1, 0, 0, 0}, "0.5 of the way from 1 to 0 still shows it");
  anim.SetLayerWeight(1, 0);
  anim.Update(0.1f);
  ExpectNear(body.Value("Body", P::LocalPosition), {2, 6, 3, 0});
  // The base layer has nothing below it to blend with, so its weight stays 1 whatever is set.
  anim.SetLayerWeight(0, 0.2f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.0f);
}

TEST(AnimatorPose, WhatNoStatePlaysNowReturnsToItsRestValue) {
  auto hide = Clip("hide", 1, false);
  hide->curves = {Curve("Body/Arm.L", "active", AnimationCurve::Constant(0))};
  AnimatorState a = State("Hidden", hide);
  a.transitions = {On("Shown", {If("Go")})};
  AnimatorRuntime anim(Controller({a, State("Shown")}));
  RecordingBinding body = Body();
  anim.Bind(&body);
  anim.Update(0.1f);
  ExpectNear(body.Value("Body/Arm.L", P::Active), {0, 0, 0, 0});
  anim.SetTrigger("Go");
  // Shown has no clip, so nothing drives the arm after the cut. Without a write of the rest value
  // it would stay hidden.
  anim.Update(0.1f);
  ExpectNear(body.Value("Body/Arm.L", P::Active), {1, 0, 0, 0});
}

TEST(AnimatorPose, EachTargetIsResolvedOnceAndMissingOnesAreReportedAndSkipped) {
  auto a = Clip("a", 1, true), b = Clip("b", 1, true);
  a->curves = {Curve("Body", "localPosition.x", AnimationCurve::Constant(1)),
               Curve("Body", "localPosition.y", AnimationCurve::Constant(1)),
               Curve("Tail", "localScale.x", AnimationCurve::Constant(3))};
  b->curves = {Curve("Body", "localPosition.z", AnimationCurve::Constant(1)),
               Curve("Tail", "localScale.y", AnimationCurve::Constant(3))};
  AnimatorRuntime anim(Controller({State("A", a), State("B", b)}));
  RecordingBinding body = Body();
  LogCounter log;
  anim.Bind(&body);
  // Five curves over two clips name only two targets, because the components of one property share
  // a handle. Tail fails to resolve and is reported once, although both clips use it.
  EXPECT_EQ(body.resolveCalls, 2);  // Body position, Tail scale
  EXPECT_EQ(log.warnings, 1);
  anim.Update(0.1f);
  // x and y go out together in one write, and Tail gets none. z keeps its rest value 3, since its
  // curve belongs to state B, which isn't playing.
  EXPECT_EQ(body.setCalls, 1);
  ExpectNear(body.Value("Body", P::LocalPosition), {1, 1, 3, 0});
  // Binding null detaches the runtime: later steps write nothing, and the detaching itself writes
  // nothing either.
  anim.Bind(nullptr);
  anim.Update(0.1f);
  EXPECT_EQ(body.setCalls, 1);
}
