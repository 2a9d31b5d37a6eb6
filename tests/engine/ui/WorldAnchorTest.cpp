// An element kept over a point of the 3D world: where the camera sees it, with the
// target's scale applied to the offset, and off the screen once the point is behind.
#include "UiTestKit.h"

#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/ui/WorldAnchor.h>

using namespace uitest;

TEST(WorldAnchor, KeepsTheElementWhereTheCameraSeesTheTargetsPoint) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas();  // scale 1 at 720x1280: canvas units are pixels
  struct Case {
    Vector2 anchor;
    Vector3 target;
    float scale;
  } cases[] = {
      {{0.5f, 0.5f}, {0, 0, 10}, 1},   // straight ahead: the screen's centre
      {{0, 0}, {0, 0, 10}, 1},         // any anchor: the anchored position is measured from it
      {{0.5f, 0.5f}, {2, -1, 10}, 1},  // off to the side
      {{1, 1}, {0, -2, 10}, 2},        // a grown target lifts the offset with it
  };
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect("Plate", canvas->transform(), c.anchor, c.anchor, {0.5f, 0}, {}, {100, 40});
    auto* anchor = rt->gameObject()->AddComponent<WorldAnchor>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(c.target);
    target->transform()->SetLocalScale({c.scale, c.scale, c.scale});
    anchor->SetTarget(target->transform());
    anchor->SetLocalOffset({0, 1, 0});
    fx.Tick();
    const Vector3 seen = camera->WorldToScreenPoint(c.target + Vector3{0, c.scale, 0});
    if (c.target.x == 0 && c.target.y == 0) {
      EXPECT_NEAR(seen.x, 360, 0.5f) << "the camera sees the same screen";
    }
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The pivot is the bottom edge's middle.
    EXPECT_NEAR((corners[0].x + corners[3].x) * 0.5f, seen.x, 0.5f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(corners[0].y, seen.y, 0.5f) << c.target.x << "," << c.target.y;

    target->transform()->SetPosition({0, 0, -5});  // behind the camera
    fx.Tick();
    EXPECT_LT(rt->worldRect().x, -10000) << "parked far off the screen";
    engine::DestroyImmediate(rt->gameObject());
    engine::DestroyImmediate(target);
  }
}
