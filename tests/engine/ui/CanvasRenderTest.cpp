#include "UiTestKit.h"

#include <engine/core/Resources.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Screenshot.h>
#include <engine/render/QuadBatch.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>

#include <memory>

#include "testkit/OffscreenDevice.h"

using namespace engine;
using namespace uitest;

namespace {

// A 180x320 offscreen context: the phone's portrait at a quarter of its size, so the
// 720x1280 reference layout draws at 0.25 pixels per unit.
class CanvasRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = testkit::OpenOffscreen(180, 320, &error);
    if (!device) GTEST_SKIP() << error;
    fx = std::make_unique<testkit::WorldFixture>(true);
  }
  void TearDown() override {
    fx.reset();  // the world's textures go while the context is still there
    device.reset();
  }
  struct Px {
    int r, g, b;
  };
  Px At(const Image& img, int x, int yFromBottom) {
    const uint8_t* p = img.At(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
  }
  static ::testing::AssertionResult Near(Px p, int r, int g, int b, int tol = 3) {
    if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") expected (" << r
                                         << ", " << g << ", " << b << ")";
  }

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<testkit::WorldFixture> fx;
};

}  // namespace

TEST_F(CanvasRender, ImagesFillsGroupsAndTextLandOnTheirPixels) {
  // The interface draws over the 3D pass into the render system's device.
  RenderSystem::Get().AttachDevice(device.get());
  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  MakeRect("Back", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject()->AddComponent<UIImage>()->SetColor(
      Color::black());
  MakeImage("Red", root, 40, 40, 200, 200, {1, 0, 0});  // pixels 10..60
  UIImage* bar = MakeImage("Bar", root, 320, 40, 320, 80, {0, 1, 0});  // pixels x 80..160, y 10..30
  bar->SetType(ImageType::Filled);
  bar->SetFillAmount(0.5f);
  UIImage* faded = MakeImage("Faded", root, 40, 400, 200, 200, {0, 0, 1});  // pixels y 100..150
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

  RectTransform* coinRect = MakeRect("Coin", root, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {248, 248});
  auto* coin = coinRect->gameObject()->AddComponent<UIImage>();
  coin->SetSprite(Resources::LoadAt<Sprite>("ui/sprites/coin"));
  ASSERT_NE(coin->sprite(), nullptr);

  RectTransform* labelRect = MakeRect("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
  auto* label = labelRect->gameObject()->AddComponent<Text>();
  label->SetBold(true);
  label->SetFontSize(160);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetText("GO");

  fx->Tick();
  Image img = CaptureScreen(*device);
  ASSERT_EQ(img.width, 180);
  ASSERT_EQ(img.height, 320);

  EXPECT_TRUE(Near(At(img, 35, 35), 255, 0, 0));
  EXPECT_TRUE(Near(At(img, 62, 35), 0, 0, 0)) << "just right of the red square";
  EXPECT_TRUE(Near(At(img, 100, 20), 0, 255, 0)) << "the filled half of the bar";
  EXPECT_TRUE(Near(At(img, 140, 20), 0, 0, 0)) << "the empty half";
  EXPECT_TRUE(Near(At(img, 35, 125), 0, 0, 128)) << "blue at half the group's alpha over black";
  // The coin (62 px across, centred at 139, 279): its light star, its dark rim, and the
  // corner outside the circle.
  EXPECT_TRUE(Near(At(img, 139, 279), 255, 226, 122, 12)) << "star";
  EXPECT_TRUE(Near(At(img, 139, 306), 217, 144, 26, 24)) << "rim";
  EXPECT_TRUE(Near(At(img, 111, 308), 0, 0, 0, 10)) << "outside the coin";

  // The label: white strokes on black inside its box (x 15..165, y 122..198), nothing around it.
  int ink = 0, total = 0;
  for (int y = 122; y < 198; ++y)
    for (int x = 15; x < 165; ++x, ++total) ink += At(img, x, y).r > 200 && At(img, x, y).b > 200;
  EXPECT_GT(ink, total / 20) << "the glyphs were drawn";
  EXPECT_LT(ink, total / 2) << "as glyphs, not as a filled box";
  EXPECT_TRUE(Near(At(img, 90, 205), 0, 0, 0));

  // Quads of one texture in a row share a draw: plain colours, then the icon atlas, then glyphs.
  EXPECT_LE(UISystem::Current().lastDrawCalls(), 4);
}

TEST_F(CanvasRender, AGroupFadedOutCostsNoDrawsAndComesBackWhenShown) {
  RenderSystem::Get().AttachDevice(device.get());
  MakeImage("Back", MakeCanvas()->transform(), 0, 0, 720, 1280, Color::black());
  fx->Tick();
  const int alone = UISystem::Current().lastDrawCalls();

  // A second canvas (its own draws) whose group waits, invisible, for its moment.
  Canvas* waiting = MakeCanvas();
  auto* group = waiting->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  MakeImage("Plate", waiting->transform(), 40, 40, 200, 200, {1, 0, 0});
  auto* label = MakeRect("Label", waiting->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100})
                    ->gameObject()->AddComponent<Text>();
  label->SetText("Boss");
  fx->Tick();
  EXPECT_EQ(UISystem::Current().lastDrawCalls(), alone);
  EXPECT_TRUE(Near(At(CaptureScreen(*device), 35, 35), 0, 0, 0));

  group->SetAlpha(1.0f);
  fx->Tick();
  EXPECT_GT(UISystem::Current().lastDrawCalls(), alone);
  EXPECT_TRUE(Near(At(CaptureScreen(*device), 35, 35), 255, 0, 0));
}

namespace {

/// Stands in for an interface particle effect: draws in canvas space itself.
class Sparkle : public UIGraphic {
 public:
  void Populate(QuadBatch& batch) override {
    Rect r = rectTransform()->rect();
    Vector3 centre = LocalToCanvas({r.x + r.width / 2, r.y + r.height / 2});
    batch.DrawQuad(nullptr, {centre.x - 10, centre.y - 10, 0}, {20, 0, 0}, {0, 20, 0}, {0, 0, 1, 1}, drawColor());
  }
};

}  // namespace

TEST_F(CanvasRender, CustomGraphicsMasksAndCanvasOrderFollowTheHierarchy) {
  UISystem::Current().AttachDevice(device.get());  // no 3D pass at all
  // Created first, sorted above the main canvas.
  Canvas* top = MakeCanvas();
  top->SetSortingOrder(5);
  MakeImage("Cover", top->transform(), 0, 1000, 200, 200, {1, 1, 1});  // pixels 0..50, 250..300

  Canvas* canvas = MakeCanvas();
  Transform* root = canvas->transform();
  MakeRect("Back", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject()->AddComponent<UIImage>()->SetColor(
      Color::black());
  MakeImage("Under", root, 0, 1000, 400, 200, {1, 0, 0});  // pixels 0..100, 250..300
  RectTransform* spot = MakeBox("Sparkle", root, 180, 1080, 40, 40);  // centre at pixel (50, 275)
  spot->gameObject()->AddComponent<Sparkle>()->SetColor({1, 1, 0});
  MakeImage("Over", root, 240, 1000, 400, 200, {0, 0, 1});  // pixels 60..160

  // A 200x200-unit window (pixels 40..90 both ways) clipping a child four times its size.
  UIImage* window = MakeImage("Window", root, 160, 160, 200, 200, {0, 0, 0});
  window->gameObject()->AddComponent<RectMask>();
  MakeImage("Inside", window->transform(), -200, -200, 600, 600, {0, 1, 0});

  fx->Tick();
  Image img = CaptureScreen(*device);
  EXPECT_TRUE(Near(At(img, 25, 275), 255, 255, 255)) << "the higher canvas covers the lower one";
  EXPECT_TRUE(Near(At(img, 55, 275), 255, 255, 0)) << "the custom graphic over the red image before it";
  EXPECT_TRUE(Near(At(img, 65, 275), 0, 0, 255)) << "and under the blue one after it";
  EXPECT_TRUE(Near(At(img, 80, 275), 0, 0, 255));
  EXPECT_TRUE(Near(At(img, 65, 65), 0, 255, 0)) << "inside the mask";
  EXPECT_TRUE(Near(At(img, 35, 65), 0, 0, 0)) << "clipped left of it";
  EXPECT_TRUE(Near(At(img, 65, 95), 0, 0, 0)) << "clipped above it";
}
