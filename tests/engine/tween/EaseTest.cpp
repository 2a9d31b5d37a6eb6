/*
 * Checks the ease curves from two sides. One test sweeps the whole of kCurves for the values at
 * and just inside both ends, and the other compares single points against a table of values worked
 * out beforehand. Both go through EvaluateEase and put the curve's name into SCOPED_TRACE, so a
 * failure inside the loop tells which curve broke.
 */
#include <engine/tween/Ease.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The sweep sees only what is listed here, so a new curve has to be added by hand to be checked.
constexpr Ease kCurves[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo, Ease::InBack,    Ease::OutBack,     Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryCurveLeavesZeroAndReachesOneWithoutAJump) {
  for (Ease e : kCurves) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    // Just inside the ends the formula itself must agree with the endpoints.
    EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.0f, 0.01f);
    // The margin leaves room for curves that only approach their end. An exponential 1 - 2^(-10t),
    // which fits the OutExpo point 0.96875 at 0.5, gives about 0.999 here, while a visible jump
    // would still fail.
    EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-4f), 1.0f, 0.01f);
  }
}

TEST(Ease, CurvesPassThroughTheirKnownPoints) {
  struct Case {
    Ease ease;
    // The InOut rows follow from half-size copies of the plain curve: InOutQuad is 2 * 0.25^2 =
    // 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75. InBounce mirrors OutBounce, 1 - 0.765625 =
    // 0.234375. Back and Elastic rows lie outside 0..1, so results must not be clamped.
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.5f, 0.5f},     {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
