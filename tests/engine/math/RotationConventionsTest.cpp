#include <engine/math/Quaternion.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(RotationConventions, KnownRotationsMoveTheAxesAsTheEditorShowsThem) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right turns forward to the right
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll
      {{0, -90, 0}, Vector3::right(), Vector3::forward()},
  };
  for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(RotationConventions, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(50, Vector3::forward());
  EXPECT_TRUE(q == manual);
  ExpectNear(q.eulerAngles(), {30, 40, 50}, 1e-3f);
  ExpectNear(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0}, 1e-3f);
}

TEST(RotationConventions, LookRotationFacesForwardWithUpKept) {
  Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
  ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
}

TEST(RotationConventions, MoveTowardsNeverOvershoots) {
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
}

TEST(RotationConventions, RawComponentsCanBeWrittenWithoutRenormalising) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  q.z = 0;  // the road mover does this on purpose
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_NE(std::sqrt(Quaternion::Dot(q, q)), 1.0f);
}

TEST(RotationConventions, TrsMatrixMatchesRotatingThenTranslating) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
  ExpectNear(m.MultiplyPoint({0, 0, 1}), Vector3{3, 2, 3});
  ExpectNear(m.inverse().MultiplyPoint({3, 2, 3}), Vector3{0, 0, 1});
}
