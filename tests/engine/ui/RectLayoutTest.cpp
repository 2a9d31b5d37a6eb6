#include "UiTestKit.h"

#include <engine/ui/UISystem.h>

#include <functional>

using namespace engine;
using namespace uitest;

namespace {

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  bool insets;  // place by offsetMin / offsetMax instead of position and size
  Vector2 offsetMin, offsetMax;
  // Expected rectangle in canvas units for a canvas of w x h units.
  std::function<Rect(float w, float h)> expected;
};

const LayoutCase kCases[] = {
    {"stretched over the whole canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false, {}, {},
     [](float w, float h) { return Rect{0, 0, w, h}; }},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, true, {20, 30}, {-40, -50},
     [](float w, float h) { return Rect{20, 30, w - 60, h - 80}; }},
    {"pinned to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, false, {}, {},
     [](float w, float h) { return Rect{w - 110, h - 60, 100, 50}; }},
    {"centred, raised by 50", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {200, 100}, false, {}, {},
     [](float w, float h) { return Rect{w / 2 - 100, h / 2, 200, 100}; }},
    {"a strip along the bottom edge", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 120}, false, {}, {},
     [](float w, float) { return Rect{0, 0, w, 120}; }},
    // Shrinking about a pivot on the right edge keeps that edge on the anchors' middle.
    {"left half, narrowed about its right edge", {0, 0}, {0.5f, 1}, {1, 0.5f}, {}, {-20, 0}, false, {}, {},
     [](float w, float h) { return Rect{20, 0, w / 2 - 20, h}; }},
};

struct Screen {
  Vector2Int pixels;
  float scale;  // reference 720x1280, matching the width
};
const Screen kScreens[] = {{{720, 1280}, 1.0f}, {{1080, 2400}, 1.5f}};

}  // namespace

TEST(RectLayout, AnchorsPivotAndSizeDeltaPlaceElementsOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    ScreenScope pin(screen.pixels);
    testkit::WorldFixture fx;
    Canvas* canvas = MakeCanvas();
    const float w = screen.pixels.x / screen.scale, h = screen.pixels.y / screen.scale;
    ASSERT_NEAR(canvas->scaleFactor(), screen.scale, 1e-5f);
    for (const LayoutCase& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.pixels.x) + "x" +
                   std::to_string(screen.pixels.y));
      RectTransform* rt = MakeRect(c.name, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
      if (c.insets) {
        rt->SetOffsetMin(c.offsetMin);
        rt->SetOffsetMax(c.offsetMax);
      }
      Rect e = c.expected(w, h);
      EXPECT_TRUE(RectNear({0, 0, rt->rect().width, rt->rect().height}, {0, 0, e.width, e.height}));
      EXPECT_TRUE(RectNear(rt->worldRect(),
                           {e.x * screen.scale, e.y * screen.scale, e.width * screen.scale, e.height * screen.scale},
                           0.05f));
    }
  }
}

TEST(RectLayout, NestedElementsFollowTheirParentsRectangle) {
  ScreenScope pin({1080, 2400});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  RectTransform* box = MakeRect("Box", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  RectTransform* inner = MakeRect("Inner", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, -10});
  // Canvas 720x1600 units at 1.5 px per unit; the box spans x 610..710, y 1540..1590.
  EXPECT_TRUE(RectNear(inner->worldRect(), {615 * 1.5f, 1545 * 1.5f, 90 * 1.5f, 40 * 1.5f}, 0.05f));
  box->SetSizeDelta({200, 50});
  EXPECT_TRUE(RectNear(inner->worldRect(), {515 * 1.5f, 1545 * 1.5f, 190 * 1.5f, 40 * 1.5f}, 0.05f));
}

TEST(RectLayout, ScalerMatchesWidthHeightOrALogBlendOfThem) {
  struct Row {
    Vector2Int screen;
    float match, scale;
  };
  const Row rows[] = {{{720, 1280}, 0, 1.0f},
                      {{1080, 2400}, 0, 1.5f},
                      {{1080, 2400}, 1, 1.875f},
                      // Twice as wide, as tall: half way in log space is sqrt(2), not 1.5.
                      {{1440, 1280}, 0.5f, 1.41421356f}};
  for (const Row& r : rows) {
    ScreenScope pin(r.screen);
    testkit::WorldFixture fx;
    Canvas* canvas = MakeCanvas(r.match);
    EXPECT_NEAR(canvas->scaleFactor(), r.scale, 1e-4f) << r.screen.x << "x" << r.screen.y << " match " << r.match;
    Vector2 size = canvas->size();
    EXPECT_NEAR(size.x * r.scale, r.screen.x, 1e-2f);
    EXPECT_NEAR(size.y * r.scale, r.screen.y, 1e-2f);
  }
}

TEST(RectLayout, APositionMovedByOtherCodeIsKeptRelativeToTheAnchors) {
  auto pin = std::make_unique<ScreenScope>(Vector2Int{720, 1280});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  // A tween or a shake writes the local position directly.
  Vector3 lp = rt->transform()->localPosition();
  rt->transform()->SetLocalPosition({lp.x - 30, lp.y, lp.z});
  EXPECT_TRUE(rt->anchoredPosition() == Vector2(-40, -10));
  // The screen turns wider: the element stays 40 units from the right edge.
  Application::SetScreenSize({1440, 1280});
  fx.Tick();
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
  Rect wr = rt->worldRect();
  EXPECT_NEAR(wr.x + wr.width, 1440 - 40 * 2.0f, 0.05f);
  EXPECT_NEAR(wr.y + wr.height, 1280 - 10 * 2.0f, 0.05f);
}

TEST(RectLayout, ScreenPointsMapIntoRotatedAndScaledElements) {
  ScreenScope pin({720, 1280});
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Turned", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  rt->transform()->SetLocalEulerAngles({0, 0, 90});
  rt->transform()->SetLocalScale({2, 2, 1});
  // Turned a quarter and doubled: 200 px wide, 400 px tall about the screen centre.
  EXPECT_TRUE(RectNear(rt->worldRect(), {260, 440, 200, 400}, 0.05f));
  EXPECT_TRUE(rt->ContainsScreenPoint({360, 830}));
  EXPECT_FALSE(rt->ContainsScreenPoint({470, 640}));
  Vector2 local;
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({360, 740}, &local));
  EXPECT_NEAR(local.x, 50, 0.01f);  // 100 px up the screen = 50 units along the turned x axis
  EXPECT_NEAR(local.y, 0, 0.01f);
}
