#include "UiTestKit.h"

#include <engine/ui/Sprite.h>

using namespace engine;
using namespace uitest;

namespace {

struct ImageFixture : ::testing::Test {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  // 200 x 100 units, pivot at the centre: local x -100..100, y -50..50.
  UIImage* image = [this] {
    RectTransform* rt = MakeRect("Bar", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    return rt->gameObject()->AddComponent<UIImage>();
  }();

  std::vector<UIQuad> Quads() {
    std::vector<UIQuad> q;
    image->BuildQuads(q);
    return q;
  }
  static float Area(const std::vector<UIQuad>& quads) {
    float a = 0;
    for (const auto& q : quads) a += std::abs(q.axisX.x * q.axisY.y - q.axisX.y * q.axisY.x);
    return a;
  }
};

}  // namespace

TEST_F(ImageFixture, LinearFillsCutTheQuadAndItsUvFromTheOrigin) {
  struct Row {
    FillMethod method;
    FillOrigin origin;
    Rect expectedRect;  // x, y, w, h in local units
    Rect expectedUv;
  };
  const Row rows[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {-100, -50, 60, 100}, {0, 0, 0.3f, 1}},
      {FillMethod::Horizontal, FillOrigin::Right, {40, -50, 60, 100}, {0.7f, 0, 0.3f, 1}},
      {FillMethod::Vertical, FillOrigin::Bottom, {-100, -50, 200, 30}, {0, 0, 1, 0.3f}},
      {FillMethod::Vertical, FillOrigin::Top, {-100, 20, 200, 30}, {0, 0.7f, 1, 0.3f}},
  };
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.3f);
  for (const Row& r : rows) {
    image->SetFillMethod(r.method);
    image->SetFillOrigin(r.origin);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const UIQuad& q = quads[0];
    EXPECT_TRUE(RectNear({q.origin.x, q.origin.y, q.axisX.x, q.axisY.y}, r.expectedRect, 1e-3f));
    EXPECT_TRUE(RectNear(q.uv, r.expectedUv, 1e-5f));
  }
  image->SetFillAmount(0);
  EXPECT_TRUE(Quads().empty()) << "an empty bar draws nothing";
  image->SetFillAmount(1);
  EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(ImageFixture, RadialFillsSweepClockwiseFromTheirOrigin) {
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  const float full = 200.0f * 100.0f;
  struct Row {
    FillOrigin origin;
    float amount;
    float area;             // fraction of the rectangle
    Rect within;            // every quad lies inside (local units)
  };
  const Row rows[] = {
      {FillOrigin::Top, 0.25f, 0.25f, {0, 0, 100, 50}},        // top-right quarter
      {FillOrigin::Top, 0.5f, 0.5f, {0, -50, 100, 100}},       // right half
      {FillOrigin::Bottom, 0.5f, 0.5f, {-100, -50, 100, 100}}, // clockwise from the bottom: the left half
      {FillOrigin::Right, 0.25f, 0.25f, {0, -50, 100, 50}},    // bottom-right quarter
      {FillOrigin::Top, 0.125f, 0.125f, {0, 0, 100, 50}},      // the triangle left of the top-right diagonal
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.origin) * 1000 + static_cast<int>(r.amount * 1000));
    image->SetFillOrigin(r.origin);
    image->SetFillAmount(r.amount);
    auto quads = Quads();
    ASSERT_FALSE(quads.empty());
    // Bands one pixel high: the stair steps along a slanted edge cost at most half a band each.
    EXPECT_NEAR(Area(quads) / full, r.area, 0.01f);
    for (const auto& q : quads) {
      EXPECT_GE(q.origin.x, r.within.x - 1e-3f);
      EXPECT_LE(q.origin.x + q.axisX.x, r.within.x + r.within.width + 1e-3f);
      EXPECT_GE(q.origin.y, r.within.y - 1e-3f);
      EXPECT_LE(q.origin.y + q.axisY.y, r.within.y + r.within.height + 1e-3f);
      // uv follows the geometry across the whole rectangle.
      EXPECT_NEAR(q.uv.x, (q.origin.x + 100) / 200, 1e-4f);
      EXPECT_NEAR(q.uv.width, q.axisX.x / 200, 1e-4f);
    }
  }
  // An eighth from the top stops at the rectangle's diagonal (x = 2y on this 2:1 box).
  image->SetFillOrigin(FillOrigin::Top);
  image->SetFillAmount(0.125f);
  for (const auto& q : Quads()) EXPECT_LE(q.origin.x + q.axisX.x, 2 * (q.origin.y + q.axisY.y) + 1e-3f);
  image->SetFillClockwise(false);
  for (const auto& q : Quads()) EXPECT_LE(q.origin.x + q.axisX.x, 1e-3f) << "counter-clockwise goes left";
}

TEST_F(ImageFixture, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  Texture* none = nullptr;
  // A 64x32 sprite with 8-pixel borders (12 on the left).
  Sprite sprite(none, {0, 0, 64, 32}, {12, 8, 8, 8});
  image->SetSprite(&sprite);
  image->SetType(ImageType::Sliced);
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_TRUE(RectNear({quads[0].origin.x, quads[0].origin.y, quads[0].axisX.x, quads[0].axisY.y},
                       {-100, -50, 12, 8}));
  EXPECT_TRUE(RectNear({quads[4].origin.x, quads[4].origin.y, quads[4].axisX.x, quads[4].axisY.y},
                       {-88, -42, 180, 84}))
      << "the centre takes what the borders leave";
  EXPECT_TRUE(RectNear({quads[8].origin.x, quads[8].origin.y, quads[8].axisX.x, quads[8].axisY.y}, {92, 42, 8, 8}));
  // Too small for both borders: they shrink in proportion and the middle vanishes.
  image->rectTransform()->SetSizeDelta({10, 100});
  quads = Quads();
  float width = 0;
  for (const auto& q : quads)
    if (q.origin.y < -49) width += q.axisX.x;
  EXPECT_NEAR(width, 10, 1e-3f);
}
