// Value tweens: each tweenable type, relative and from modes, rotations.
#include <engine/math/Quaternion.h>

#include "TweenTestKit.h"

namespace engine::testing {
namespace {

// Builds a value whose components are all proportional to a, so the midpoint of Sample(1) and
// Sample(3) is exactly Sample(2) for each type. There is no general definition, so a new type in
// LinearTypes needs its own specialization.
template <class T>
T Sample(float a);
template <>
float Sample(float a) { return a; }
template <>
Vector2 Sample(float a) { return {a, -2 * a}; }
template <>
Vector3 Sample(float a) { return {a, 2 * a, -3 * a}; }
// The channels differ from one another, so a mixed-up channel would be noticed.
template <>
Color Sample(float a) { return {a / 8, a / 4, a / 2, a}; }

// One overload per type lets the typed test use the same tolerances for floats, vectors and
// colors.
float Distance(float a, float b) { return std::fabs(a - b); }
float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
float Distance(Color a, Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

template <class T>
class LinearValueTween : public TweenTest {};
using LinearTypes = ::testing::Types<float, Vector2, Vector3, Color>;
TYPED_TEST_SUITE(LinearValueTween, LinearTypes);

TYPED_TEST(LinearValueTween, PassesTheMidpointAndLandsOnTheEndExactlyAtItsDuration) {
  TypeParam v = Sample<TypeParam>(1.0f);
  int completions = 0;
  this->tweens.To(Get(v), Set(v), Sample<TypeParam>(3.0f), 1.0f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++completions; });
  // The base class depends on the type parameter, so inherited members are found only through
  // this->.
  this->Run(0.5f);
  EXPECT_LT(Distance(v, Sample<TypeParam>(2.0f)), 1e-5f);
  // Stops one step short of the end, at 0.875, to catch a completion that comes too early.
  this->Run(0.375f);
  EXPECT_EQ(completions, 0);
  this->Run(0.125f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(Distance(v, Sample<TypeParam>(3.0f)), 1e-6f);
  EXPECT_EQ(this->tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, WithoutAnEaseTheCurveIsOutQuad) {
  float v = 0;
  tweens.To(Get(v), Set(v), 1.0f, 1.0f);
  // OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear default would give 0.5.
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, IntegersTweenThroughFloatsAndRound) {
  int v = 0;
  tweens.To(Get(v), Set(v), 10, 1.0f).SetEase(Ease::Linear);
  Run(0.375f);
  EXPECT_EQ(v, 4);  // 3.75 rounds up
  Run(1.0f);
  EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, SnappingRoundsEveryComponent) {
  Vector2 v{0, 0};
  tweens.To(Get(v), Set(v), Vector2(10, -10), 1.0f).SetEase(Ease::Linear).SetSnapping();
  // The components stand at 3.75 and -3.75. Rounding to the nearest whole number gives 4 and -4,
  // while cutting off the fraction would give 3 and -3.
  Run(0.375f);
  EXPECT_EQ(v.x, 4.0f);
  EXPECT_EQ(v.y, -4.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsCreated) {
  float v = 0;
  tweens.To(Get(v), Set(v), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(recorder.Note("start"));
  Run(0.25f);
  v = 4;  // moved by someone else while the tween waits
  // The delay ends exactly here, so the tween starts and reads 4 as its start. Half way from there
  // to 10 is 7, whereas a start read at creation would give 5.
  Run(0.25f);
  EXPECT_EQ(v, 4.0f) << "the delay must not touch the value";
  EXPECT_EQ(recorder.events, std::vector<std::string>{"start"});
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Vector3 p{1, 1, 1};
  // The components with offset 0 stay at 1, and y goes to 1 + 2 = 3. Read as an absolute end, the
  // same vector would pull x and z to 0.
  tweens.To(Get(p), Set(p), Vector3(0, 2, 0), 1.0f).SetRelative();
  Run(1.0f);
  EXPECT_EQ(p, Vector3(1, 3, 1));
}

TEST_F(TweenTest, FromJumpsToTheGivenEndAtOnceAndPlaysBackToTheCurrentValue) {
  float alpha = 0.8f;
  // Without an argument, From swaps the ends: the given 0 becomes the start and the current 0.8
  // becomes the goal.
  tweens.To(Get(alpha), Set(alpha), 0.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(alpha, 0.0f) << "applied when From() is called";
  Run(0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.4f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.8f);

  float fill = 0.3f;
  // With an argument, From sets only the start. The goal stays 1, so a quarter of the way gives
  // 0.25 and the old 0.3 plays no part.
  tweens.To(Get(fill), Set(fill), 1.0f, 1.0f).SetEase(Ease::Linear).From(0.0f);
  EXPECT_EQ(fill, 0.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(fill, 0.25f);
}

TEST_F(TweenTest, FromWithAValueOfAnotherTypeIsRefused) {
  Vector3 p{1, 2, 3};
  // A color cannot be the start of a vector tween. The call must leave p alone instead of applying
  // a converted value at once, as an accepted From would.
  tweens.To(Get(p), Set(p), Vector3(0, 0, 0), 1.0f).From(Color::white());
  EXPECT_EQ(p, Vector3(1, 2, 3));
}

TEST_F(TweenTest, QuaternionsTakeTheShortestArc) {
  // From 350 to 10 degrees is 20 degrees by way of 0, so the midpoint is the identity. The long
  // way round would pass 180 instead.
  Quaternion q = Quaternion::Euler(0, 350, 0);
  tweens.To(Get(q), Set(q), Quaternion::Euler(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), 0.0f, 0.05f);
  Run(0.5f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, RelativeEulerRotationMakesAFullTurnAboutTheLocalForwardAxis) {
  Quaternion start = Quaternion::Euler(30, 40, 0);
  Quaternion q = start;
  Vector3 forward = start * Vector3::forward();
  // A turn of 360 degrees ends at the rotation it began with, so interpolating between two
  // quaternions would not move at all. The angles themselves have to be interpolated, which puts
  // the object 180 degrees away at half time.
  tweens.RotateEuler(Get(q), Set(q), Vector3(0, 0, 360), 1.0f).SetEase(Ease::Linear).SetRelative();
  Run(0.5f);
  EXPECT_NEAR(Quaternion::Angle(q, start), 180.0f, 0.1f);
  EXPECT_LT(((q * Vector3::forward()) - forward).magnitude(), 1e-4f) << "spins about its own forward axis";
  Run(0.5f);
  EXPECT_NEAR(Quaternion::Angle(q, start), 0.0f, 0.1f);
}

}  // namespace
}  // namespace engine::testing
