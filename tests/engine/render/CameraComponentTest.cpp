// Cameras without any GPU: conversions, visibility and which camera is the main one.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSystem.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

// Each test starts with a fresh world in fx and one camera in it. The member fx is built before
// SetUp runs, so the world already exists when the object is created; the tests never delete cam.
struct HeadlessCamera : ::testing::Test {
  testkit::WorldFixture fx;
  Camera* cam = nullptr;
  void SetUp() override {
    Application::SetScreenSize({720, 1280});
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition({1, 3, -8});
    go->transform()->SetEulerAngles({15, -20, 0});
    cam = go->AddComponent<Camera>();
    // The visibility table relies on this range: a box ending at 0.25 is too near and one starting
    // at 119.5 too far.
    cam->SetClipPlanes(0.5f, 100);
  }
};

TEST_F(HeadlessCamera, WorldToScreenAndBackReturnsThePoint) {
  // All five points lie in front of the tilted camera and nearer than its far plane.
  const Vector3 points[] = {{1, 3, 0}, {-4, 0, 10}, {3, 7, 40}, {0, 0, 1}, {8, -2, 95}};
  for (Vector3 p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    Vector3 back = cam->ScreenToWorldPoint(s);
    // The tolerance grows with depth, because the same tiny screen error moves a distant point
    // further: about 0.008 at depth 7 but 0.09 at 92.
    EXPECT_NEAR(Vector3::Distance(back, p), 0, 1e-3f * (1 + s.z)) << p.x << "," << p.y << "," << p.z;
    Vector3 v = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(v.x * 720, s.x, 1e-2f);
    EXPECT_NEAR(v.y * 1280, s.y, 1e-2f);
    // The ray through the pixel passes through the point.
    CameraRay ray = cam->ScreenPointToRay({s.x, s.y});
    Vector3 toP = p - ray.origin;
    // With a unit direction this quotient is the sine of the angle between ray and point, so near
    // and far points are judged alike.
    EXPECT_NEAR(Vector3::Cross(ray.direction, toP).magnitude() / toP.magnitude(), 0, 1e-3f);
  }
  Vector3 centre = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 5);
  EXPECT_NEAR(centre.x, 360, 0.01f);
  EXPECT_NEAR(centre.y, 640, 0.01f);
  // The z of a screen point is the distance along the camera's forward in world units, not a 0 to
  // 1 depth value.
  EXPECT_NEAR(centre.z, 5, 1e-4f);
}

TEST_F(HeadlessCamera, BoundsInViewTable) {
  cam->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
  // A box at height 6.3 with size 1 starts at 5.8, just over the 5.77 limit at its centre, yet its
  // far face at 10.5 m has a limit of 6.06 and so is partly seen. At 7.5 it starts at 7.0 and
  // misses.
  struct Case {
    const char* what;
    Vector3 centre, size;
    bool visible;
  } cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 120}, {1, 1, 1}, false},
      {"straddling the far plane", {0, 0, 100}, {1, 1, 4}, true},
      {"before the near plane", {0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}, false},
      {"far to the left", {-30, 0, 10}, {1, 1, 1}, false},
      {"over the top edge", {0, 6.3f, 10}, {1, 1, 1}, true},  // half height at 10 m is 5.77 m
      {"above the top edge", {0, 7.5f, 10}, {1, 1, 1}, false},
      {"large box around the camera", {0, 0, 0}, {50, 50, 50}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(cam->IsVisible(Bounds(c.centre, c.size)), c.visible) << c.what;
}

TEST_F(HeadlessCamera, MainIsTheEnabledScreenCameraOfHighestDepth) {
  // The fixture's camera keeps its default depth, which has to be below 3 and not below -1 for the
  // expected order to hold.
  auto make = [](const char* name, float depth) {
    Camera* c = GameObject::Create(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    return c;
  };
  Camera* low = make("Low", -1);
  Camera* high = make("High", 3);
  Camera* tie = make("Tie", 3);
  EXPECT_EQ(Camera::main(), high) << "on a tie the earlier one";
  high->SetEnabled(false);
  EXPECT_EQ(Camera::main(), tie);
  // Disabling the component and deactivating its object are separate ways to drop out of the
  // choice, so each is tried once.
  tie->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), cam);
  cam->SetDepth(-5);
  EXPECT_EQ(Camera::main(), low);
}

TEST_F(HeadlessCamera, WithoutADeviceFramesDrawNothingButRenderersAnswerBounds) {
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 1, 5});
  // Scaling x by 2 makes the box two wide, hence the half width of 1 expected from the world
  // bounds below.
  box->transform()->SetLocalScale({2, 1, 1});
  auto* r = box->AddComponent<MeshRenderer>();
  MeshShape shape;
  shape.kind = PrimitiveKind::Box;
  r->SetShape(shape);
  fx.Tick(3);
  EXPECT_EQ(RenderSystem::Get().renderer(), nullptr);
  EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 0);
  Bounds b = r->bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.center.y, 1, 1e-5f);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
}  // namespace engine
