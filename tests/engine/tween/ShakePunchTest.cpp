// Shakes and punches: bounded, repeatable, and always back where they started.
#include <engine/math/Quaternion.h>

#include <algorithm>

#include "TweenTestKit.h"

namespace engine::testing {
namespace {

// Steps in 1/64 of a second, finer than Run, so that fast swings are not missed between samples.
class ShakeTest : public TweenTest {
 protected:
  /// Offsets from `origin` sampled every step while the tween runs.
  std::vector<Vector3> Samples(Vector3& p, Vector3 origin, float seconds) {
    std::vector<Vector3> out;
    // Each sample is taken after its update, so entry i belongs to the time (i + 1) / 64 and the
    // last entry is the resting value. The small margin keeps rounding from adding a step.
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 64) {
      tweens.Update(1.0f / 64, 1.0f / 64);
      out.push_back(p - origin);
    }
    return out;
  }
  // Covers the entries from `from` up to but not including `to`, and gives 0 for an empty range.
  static float Largest(const std::vector<Vector3>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, s[i].magnitude());
    return m;
  }
};

TEST_F(ShakeTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
  Vector3 origin{1, 2, 3};
  Vector3 p = origin;
  // The last argument turns fading off, so the return to the start cannot come from a dying
  // amplitude. The fixed seed keeps the thresholds below repeatable.
  tweens.Shake(Get(p), Set(p), 1.0f, Vector3(0.5f, 1.0f, 0.25f), 10, 90, false).SetSeed(42);
  auto s = Samples(p, origin, 1.0f);
  // The strength bounds each axis by itself, so the length of an offset may exceed any single
  // component.
  for (const Vector3& o : s) {
    ASSERT_LE(std::fabs(o.x), 0.5f + 1e-5f);
    ASSERT_LE(std::fabs(o.y), 1.0f + 1e-5f);
    ASSERT_LE(std::fabs(o.z), 0.25f + 1e-5f);
  }
  EXPECT_GT(Largest(s, 0, s.size()), 0.3f) << "it must actually shake";
  EXPECT_EQ(p, origin);
}

TEST_F(ShakeTest, SameSeedGivesTheSameShakeAndAnotherSeedAnotherOne) {
  auto run = [&](uint32_t seed) {
    Vector3 p{};
    tweens.Shake(Get(p), Set(p), 0.5f, 1.0f).SetSeed(seed);
    // Sampling covers the whole duration, so the tween is finished before p, which it refers to,
    // goes out of scope.
    return Samples(p, {}, 0.5f);
  };
  auto first = run(7), again = run(7), other = run(8);
  ASSERT_EQ(first.size(), again.size());
  bool differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], again[i]);
    // One differing sample is enough, since two seeds may agree at single moments, such as the
    // end.
    differs |= !(first[i] == other[i]);
  }
  EXPECT_TRUE(differs);
}

TEST_F(ShakeTest, ManagerSeedMakesShakesRepeatable) {
  auto run = [&] {
    // Seeded anew in each run, because the shake gets no seed of its own and depends on the
    // manager's.
    tweens.SetRandomSeed(123);
    Vector3 p{};
    tweens.Shake(Get(p), Set(p), 0.5f, 1.0f);
    auto samples = Samples(p, {}, 0.25f);
    // Only half of the shake has run. It must be killed here, or later updates would write through
    // a reference to the dead local p.
    tweens.KillAll();
    return samples;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(ShakeTest, FadingShakeCalmsDown) {
  Vector3 p{};
  tweens.Shake(Get(p), Set(p), 2.0f, 1.0f, 10, 90, true).SetSeed(3);
  auto s = Samples(p, {}, 2.0f);
  // Compares the peak of the last quarter, samples 96 to 127, with that of the first, 0 to 31.
  EXPECT_LT(Largest(s, s.size() * 3 / 4, s.size()), 0.5f * Largest(s, 0, s.size() / 4));
}

TEST_F(ShakeTest, FlatStrengthShakesAtFullAmplitudeInItsPlane) {
  Vector3 p{};
  tweens.Shake(Get(p), Set(p), 0.5f, Vector3(5, 5, 0), 10, 90, false).SetSeed(11);
  auto s = Samples(p, {}, 0.5f);
  for (const Vector3& o : s) ASSERT_EQ(o.z, 0.0f);
  // With 5 on two axes the offset can reach 5 * sqrt(2), about 7.07, so 4 only rules out a clearly
  // weakened shake.
  EXPECT_GT(Largest(s, 0, s.size()), 4.0f);
}

TEST_F(ShakeTest, RotationShakeTurnsByAtMostItsStrengthAndEndsAtTheStart) {
  Quaternion start = Quaternion::Euler(0, 90, 0);
  Quaternion q = start;
  tweens.Shake(Get(q), Set(q), 0.5f, 20.0f).SetSeed(5);
  float largest = 0;
  for (int i = 0; i < 32; ++i) {
    tweens.Update(1.0f / 64, 1.0f / 64);
    largest = std::max(largest, Quaternion::Angle(q, start));
  }
  EXPECT_GT(largest, 5.0f);
  // The strength applies per axis. Three axes at 20 degrees each give a vector of length 20 *
  // sqrt(3), about 34.6, which is why the limit is not 20.
  EXPECT_LE(largest, 20.0f * std::sqrt(3.0f) + 0.1f);
  EXPECT_NEAR(Quaternion::Angle(q, start), 0.0f, 0.05f);
}

TEST_F(ShakeTest, PunchReachesThePunchSpringsBackAndEndsAtTheStart) {
  Vector3 scale{1, 1, 1};
  tweens.Punch(Get(scale), Set(scale), Vector3(0.1f, 0.1f, 0.1f), 1.0f, 10, 1.0f);
  auto s = Samples(scale, Vector3(1, 1, 1), 1.0f);
  float most = 0, least = 0;
  for (const Vector3& o : s) most = std::max(most, o.x), least = std::min(least, o.x);
  // Sampling can miss the exact peak, hence the tolerance of 5 percent of the punch.
  EXPECT_NEAR(most, 0.1f, 0.005f);
  EXPECT_LT(least, -0.05f) << "elasticity 1 swings past the rest value";
  EXPECT_EQ(scale, Vector3(1, 1, 1));
}

TEST_F(ShakeTest, PunchWithoutElasticityNeverSwingsPastTheRestValue) {
  Vector3 p{};
  tweens.Punch(Get(p), Set(p), Vector3(0, 2, 0), 0.5f, 10, 0.0f);
  auto s = Samples(p, {}, 0.5f);
  // Elasticity 0 differs from the case above only in the backswing: the value may come back to
  // rest but not cross it.
  for (const Vector3& o : s) ASSERT_GE(o.y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
