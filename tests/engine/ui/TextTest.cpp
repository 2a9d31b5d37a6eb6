#include "UiTestKit.h"

#include <engine/ui/Text.h>

#include <algorithm>

using namespace engine;
using namespace uitest;

namespace {

struct TextFixture : ::testing::Test {
  ScreenScope pin{{720, 1280}};
  testkit::WorldFixture fx;
  Canvas* canvas = MakeCanvas();
  // 300 x 200 units about its centre: local x -150..150, y -100..100.
  RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 200});
  Text* text = [this] {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetBold(true);
    return t;
  }();

  void SetUp() override { ASSERT_TRUE(text->fontLoaded()) << "Quicksand Bold comes from the fonts-quicksand package"; }

  Rect Ink() {  // the box around every glyph quad, local units
    std::vector<UIQuad> quads;
    text->BuildQuads(quads);
    Rect r{1e9f, 1e9f, -2e9f, -2e9f};
    float x1 = -1e9f, y1 = -1e9f;
    for (const auto& q : quads) {
      r.x = std::min(r.x, q.origin.x), r.y = std::min(r.y, q.origin.y);
      x1 = std::max(x1, q.origin.x + q.axisX.x), y1 = std::max(y1, q.origin.y + q.axisY.y);
    }
    return {r.x, r.y, x1 - r.x, y1 - r.y};
  }
};

}  // namespace

TEST_F(TextFixture, AKnownStringHasItsFontsWidthWithKerning) {
  text->SetFontSize(100);
  text->SetText("Hello");
  // Quicksand Bold's advances for H, e, l, l, o sum to 2443 units of its 1000-unit em.
  EXPECT_NEAR(text->preferredWidth(), 244.3f, 0.05f);
  text->SetFontSize(50);
  EXPECT_NEAR(text->preferredWidth(), 122.15f, 0.05f) << "widths scale with the size";
  text->SetFontSize(100);
  text->SetText("AV");
  float pair = text->preferredWidth();
  text->SetText("A");
  float a = text->preferredWidth();
  text->SetText("V");
  EXPECT_LT(pair, a + text->preferredWidth() - 5) << "the A-V pair is kerned closer";
}

TEST_F(TextFixture, LinesWrapAtSpacesInsideTheRectangle) {
  text->SetFontSize(40);
  text->SetText("tap to start the level");
  ASSERT_EQ(text->lineCount(), 2);
  EXPECT_LE(text->lineWidth(0), 300);
  EXPECT_GT(text->lineWidth(0), text->lineWidth(1));
  EXPECT_NEAR(text->lineWidth(0) + text->lineWidth(1), text->preferredWidth() - /* the space */ 10.0f, 2.0f);

  text->SetWrap(false);
  EXPECT_EQ(text->lineCount(), 1);
  text->SetWrap(true);
  text->SetText("one\ntwo");
  EXPECT_EQ(text->lineCount(), 2) << "a newline always breaks";
  text->SetText("incomprehensibilities");  // one word wider than the rectangle
  EXPECT_GE(text->lineCount(), 2);
  for (int i = 0; i < text->lineCount(); ++i) EXPECT_LE(text->lineWidth(i), 300);
}

TEST_F(TextFixture, AlignmentPlacesTheInkInTheRectangle) {
  text->SetFontSize(40);
  text->SetText("Win");
  struct Row {
    TextAnchor anchor;
    int h, v;  // -1 start, 0 centre, 1 end
  };
  const Row rows[] = {{TextAnchor::UpperLeft, -1, 1},  {TextAnchor::MiddleCenter, 0, 0},
                      {TextAnchor::LowerRight, 1, -1}, {TextAnchor::UpperCenter, 0, 1},
                      {TextAnchor::MiddleLeft, -1, 0}, {TextAnchor::LowerCenter, 0, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.anchor));
    text->SetAlignment(r.anchor);
    Rect ink = Ink();
    ASSERT_GT(ink.width, 0);
    // The ink's start, centre or end edge on each axis, against the rectangle's.
    const float xs[3] = {ink.x, ink.x + ink.width / 2, ink.x + ink.width};
    const float ys[3] = {ink.y, ink.y + ink.height / 2, ink.y + ink.height};
    // Within a few units: side bearings and the font's ascent and descent leave a margin.
    EXPECT_NEAR(xs[r.h + 1], 150.0f * r.h, r.h == 0 ? 3 : 5);
    EXPECT_NEAR(ys[r.v + 1], 100.0f * r.v, r.v == 0 ? 6 : 12);
  }
}

TEST_F(TextFixture, BestFitPicksTheLargestSizeThatFits) {
  text->SetBestFit(true, 10, 80);
  text->SetText("OK");
  EXPECT_EQ(text->resolvedFontSize(), 80) << "short text takes the largest size";
  text->SetText("You have unlocked a new monster for the arena, well done!");
  int size = text->resolvedFontSize();
  EXPECT_LT(size, 80);
  EXPECT_GT(size, 10);
  EXPECT_LE(text->preferredHeight(), 200);
  // One size more would not fit.
  text->SetBestFit(false);
  text->SetFontSize(size + 1);
  float widest = 0;
  for (int i = 0; i < text->lineCount(); ++i) widest = std::max(widest, text->lineWidth(i));
  EXPECT_TRUE(text->preferredHeight() > 200 || widest > 300);
  // The rectangle grows: the fitted size follows.
  text->SetBestFit(true, 10, 80);
  rt->SetSizeDelta({600, 400});
  EXPECT_GT(text->resolvedFontSize(), size);
}

TEST_F(TextFixture, AMissingFontIsReportedOnceAndDrawsNothing) {
  text->SetFont("NoSuchFamily");
  text->SetText("Hello");
  EXPECT_FALSE(text->fontLoaded());
  std::vector<UIQuad> quads;
  text->BuildQuads(quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_EQ(text->preferredWidth(), 0);
  EXPECT_EQ(fx.errorCount(), 1);
}
