/*
 * Evaluates small curves at one time each and compares the results with a table that covers the
 * empty curve, both ends and the interpolation modes.
 */
#include <engine/anim/AnimationCurve.h>
#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// Tangents are flat by default. A key's mode governs the segment to its right: a Constant key
// holds its value up to the next key even though that one is Hermite.
Keyframe Key(float t, float v, float in = 0, float out = 0, KeyInterpolation mode = KeyInterpolation::Hermite) {
  return {t, v, in, out, mode};
}

}  // namespace

TEST(AnimationCurve, EvaluatesEachInterpolationBetweenAndBeyondItsKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time, expected;
  } cases[] = {
      {"no keys", {}, 0.3f, 0.0f},
      {"before the first key", AnimationCurve::Linear(1, 5, 2, 9), 0.0f, 5.0f},
      {"after the last key", AnimationCurve::Linear(1, 5, 2, 9), 3.0f, 9.0f},
      {"linear midpoint", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"constant holds the left key", {{Key(0, 1, 0, 0, KeyInterpolation::Constant), Key(1, 3)}}, 0.99f, 1.0f},
      {"constant reaches the right key on it", {{Key(0, 1, 0, 0, KeyInterpolation::Constant), Key(1, 3)}}, 1.0f, 3.0f},
      {"flat tangents ease symmetrically", {{Key(0, 0), Key(2, 2)}}, 1.0f, 1.0f},
      {"flat tangents ease in slowly", {{Key(0, 0), Key(1, 1)}}, 0.25f, 0.15625f},
      {"tangents equal to the slope give a line", {{Key(0, 0, 2, 2), Key(1, 2, 2, 2)}}, 0.3f, 0.6f},
      {"slope units are per second, not per segment", {{Key(0, 0, 0, 1), Key(2, 0)}}, 1.0f, 0.25f},
      {"an infinite tangent makes a step", {{Key(0, 1, 0, inf), Key(1, 3)}}, 0.5f, 1.0f},
      {"three keys pick the right segment", {{Key(0, 0, 0, 0, KeyInterpolation::Linear),
                                              Key(1, 10, 0, 0, KeyInterpolation::Linear), Key(2, 0)}},
       1.5f, 5.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}
