/*
 * Checks the camera mathematics directly, with no world, component or device. A projection is
 * built from a pose and a lens, world points go through it to pixels and back, and its view volume
 * is tested against boxes. PerspectiveAt keeps the lens the same wherever it is used, so that the
 * expected pixels and edges can be worked out by hand.
 */
#include <engine/render/CameraProjection.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Vector2 kScreen{720, 1280};

// With 60 degrees vertically, half the view at depth 10 is 10 * tan 30 = 5.77 high and 5.77 * 720
// / 1280 = 3.25 wide.
CameraProjection PerspectiveAt(Vector3 pos, Quaternion rot) {
  return CameraProjection::Perspective(pos, rot, 60.0f, kScreen, 0.3f, 200.0f);
}

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraProjection, LooksAlongPlusZWithRightAndUpOnScreen) {
  CameraProjection cam = PerspectiveAt({0, 0, 0}, Quaternion::identity());
  Vector3 ahead = cam.WorldToScreenPoint({0, 0, 10});
  ExpectNear(ahead, {360, 640, 10}, 1e-3f, "straight ahead lands in the centre at its distance");
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 360.0f);
  EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 640.0f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera has negative depth";
}

TEST(CameraProjection, RotatedCamerasSeeWhatTheirForwardPointsAt) {
  // Each target is an offset of length 10 from the eye along the expected forward, so every row
  // must land on the same pixel and depth.
  struct Case {
    const char* name;
    Quaternion rotation;
    Vector3 target;
  } cases[] = {
      {"yaw 90 looks along +X", Quaternion::Euler(0, 90, 0), {10, 0, 0}},
      {"yaw -90 looks along -X", Quaternion::Euler(0, -90, 0), {-10, 0, 0}},
      {"pitch 90 looks down", Quaternion::Euler(90, 0, 0), {0, -10, 0}},
      {"pitch 30 and yaw 180", Quaternion::Euler(30, 180, 0), Quaternion::Euler(30, 180, 0) * Vector3{0, 0, 10}},
  };
  // An eye away from the origin exposes a view matrix that rotates and translates in the wrong
  // order.
  Vector3 eye{3, 4, 5};
  for (const Case& c : cases) {
    CameraProjection cam = PerspectiveAt(eye, c.rotation);
    ExpectNear(cam.WorldToScreenPoint(eye + c.target), {360, 640, 10}, 1e-2f, c.name);
    // The camera's own right stays on the right of the screen.
    Vector3 right = c.rotation * Vector3::right();
    // A mirrored picture would still put the target in the centre, so a point off to one side is
    // needed as well.
    EXPECT_GT(cam.WorldToScreenPoint(eye + c.target + right).x, 360.0f) << c.name;
  }
}

TEST(CameraProjection, WorldToScreenAndBackRoundTrips) {
  // The orthographic camera is included because its rays are parallel, starting at different
  // places instead of fanning out from the eye.
  CameraProjection cams[] = {
      PerspectiveAt({0, 12, -8}, Quaternion::Euler(40, 0, 0)),
      PerspectiveAt({-5, 2, 30}, Quaternion::Euler(-10, 135, 5)),
      CameraProjection::Orthographic({0, 10, 0}, Quaternion::Euler(90, 0, 0), 8.0f, kScreen, 0.1f, 50.0f),
  };
  Vector3 points[] = {{0, 0, 0}, {3, -1, 7}, {-4, 2.5f, 1}, {0.5f, 6, 3}};
  for (const CameraProjection& cam : cams) {
    for (Vector3 p : points) {
      Vector3 s = cam.WorldToScreenPoint(p);
      ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f, "screen to world inverts world to screen");
      CameraRay ray = cam.ScreenPointToRay({s.x, s.y});
      Vector3 toPoint = p - ray.origin;
      float along = Vector3::Dot(toPoint, ray.direction);
      // The ray has to run towards the point; a ray pointing backwards would lie on the same line
      // and pass the distance check alone.
      EXPECT_GT(along, 0.0f);
      // Taking away the part along the unit direction leaves the perpendicular offset, whose
      // length is the distance from point to ray.
      EXPECT_NEAR((toPoint - ray.direction * along).magnitude(), 0.0f, 2e-3f) << "ray passes through the point";
    }
  }
}

TEST(CameraProjection, ViewMatrixInvertsTheCameraTransform) {
  Vector3 pos{1, 2, 3};
  Quaternion rot = Quaternion::Euler(20, 70, -10);
  Matrix4x4 camToWorld = Matrix4x4::TRS(pos, rot, Vector3::one());
  // The unit scale matters: the view matrix is built from position and rotation only, so it could
  // not undo any other scale.
  Matrix4x4 product = CameraProjection::ViewMatrix(pos, rot) * camToWorld;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(product.m[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

TEST(CameraProjection, BoundsInViewFollowTheSixPlanes) {
  // Camera at the origin looking +Z, 60 degrees vertical, portrait, near 0.3, far 200.
  CameraProjection cam = PerspectiveAt({0, 0, 0}, Quaternion::identity());
  // The left edge at depth 10 is x = -3.25, so the box from -3.75 to -2.75 crosses it. The box
  // around the camera has all eight corners outside the view, so testing corners alone would
  // wrongly reject it.
  struct Case {
    const char* name;
    Bounds box;
    bool visible;
  } cases[] = {
      {"in front", Bounds({0, 0, 10}, {1, 1, 1}), true},
      {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
      {"beyond the far plane", Bounds({0, 0, 260}, {1, 1, 1}), false},
      {"straddling the far plane", Bounds({0, 0, 200}, {4, 4, 4}), true},
      {"far to the left", Bounds({-30, 0, 10}, {1, 1, 1}), false},
      {"above the top", Bounds({0, 20, 10}, {1, 1, 1}), false},
      {"straddling the left edge", Bounds({-3.25f, 0, 10}, {1, 1, 1}), true},
      {"between near plane and eye", Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), false},
      {"around the camera", Bounds({0, 0, 0}, {50, 50, 50}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(cam.IsVisible(c.box), c.visible) << c.name;
  Frustum f = cam.frustum();
  ExpectNear(f.plane(Frustum::Near).normal, Vector3::forward(), 1e-4f, "near plane faces forward");
  // A point is inside when dot(normal, point) + distance is not negative: z = 1 gives 0.7, while
  // the eye itself gives -0.3.
  EXPECT_NEAR(f.plane(Frustum::Near).distance, -0.3f, 1e-4f);
  EXPECT_TRUE(f.Contains({0, 0, 1}));
  EXPECT_FALSE(f.Contains({0, 0, 0}));
}

}  // namespace
}  // namespace engine
