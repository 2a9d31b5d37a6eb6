#include <engine/math/Quaternion.h>
#include <gtest/gtest.h>

#include <cmath>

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

// Where known points land under combined Euler triples, worked out by hand from the frame
// (Y up, +Z forward, +X right) and the order Z, then X, then Y. Every row tells the order
// apart: with any other order at least one of its points lands elsewhere.
TEST(RotationConventions, CombinedEulerTriplesMovePointsWhereTheOrderZThenXThenYPutsThem) {
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* why;
    Vector3 euler, in, out;
  } cases[] = {
      // X: forward pitches down; then Y: straight down stays down.
      {"X then Y, forward", {90, 90, 0}, Vector3::forward(), Vector3::down()},
      // X: up tips forward; then Y: forward yaws right.
      {"X then Y, up", {90, 90, 0}, Vector3::up(), Vector3::right()},
      // X leaves right alone; Y turns right to back.
      {"X then Y, right", {90, 90, 0}, Vector3::right(), Vector3::back()},
      // Z: right rolls up; then Y leaves up alone (Y first would leave it at back).
      {"Z then Y, right", {0, 90, 90}, Vector3::right(), Vector3::up()},
      // Z: up rolls left; then Y: left turns forward.
      {"Z then Y, up", {0, 90, 90}, Vector3::up(), Vector3::forward()},
      // Z: right rolls up; then X: up tips forward (X first would end at up).
      {"Z then X, right", {90, 0, 90}, Vector3::right(), Vector3::forward()},
      {"Z then X, forward", {90, 0, 90}, Vector3::forward(), Vector3::down()},
      // right -Z-> up -X-> forward -Y-> right.
      {"all three, right", {90, 90, 90}, Vector3::right(), Vector3::right()},
      // up -Z-> left -X-> left -Y-> forward.
      {"all three, up", {90, 90, 90}, Vector3::up(), Vector3::forward()},
      // forward -Z-> forward -X-> down -Y-> down.
      {"all three, forward", {90, 90, 90}, Vector3::forward(), Vector3::down()},
      // (0,0,2) pitched 30 down is (0,-1,sqrt 3); a quarter yaw swings it to +X.
      {"30 pitch, quarter yaw", {30, 90, 0}, {0, 0, 2}, {std::sqrt(3.0f), -1, 0}},
      // (1,0,1) rolled to (0,1,1); a 45 yaw leans its forward part half right.
      {"quarter roll, 45 yaw", {0, 45, 90}, {1, 0, 1}, {h, 1, h}},
      // right -Z45-> (h,h,0) -X-90-> (h,0,-h) -Y180-> (-h,0,h).
      {"negative pitch, half turn", {-90, 180, 45}, Vector3::right(), {-h, 0, h}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(RotationConventions, QuaternionsAreStoredXYZW) {
  const float h = std::sqrt(0.5f);
  struct Case {
    Vector3 euler;
    Quaternion q;
  } cases[] = {
      {{90, 0, 0}, {h, 0, 0, h}},
      {{0, 90, 0}, {0, h, 0, h}},
      {{0, 0, 90}, {0, 0, h, h}},
      {{0, 180, 0}, {0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(q, c.q)), 1.0f, 1e-5f)
        << c.euler.x << "," << c.euler.y << "," << c.euler.z << " -> " << q.x << "," << q.y << "," << q.z << "," << q.w;
  }
}

TEST(RotationConventions, AProductAppliesItsRightFactorFirst) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
  ExpectNear((yaw * pitch) * Vector3::forward(), Vector3::down());   // pitch, then yaw
  ExpectNear((pitch * yaw) * Vector3::forward(), Vector3::right());  // yaw, then pitch
  ExpectNear((yaw * pitch) * Vector3::up(), Vector3::right());     // up tips forward, then turns right
}

TEST(RotationConventions, EulerAnglesReadBackInZeroTo360) {
  ExpectNear(Quaternion::Euler(30, 40, 50).eulerAngles(), {30, 40, 50}, 1e-3f);
  ExpectNear(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0}, 1e-3f);
  ExpectNear(Quaternion::Euler(0, 200, -45).eulerAngles(), {0, 200, 315}, 1e-3f);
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
