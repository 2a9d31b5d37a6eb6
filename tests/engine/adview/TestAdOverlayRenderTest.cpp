/*
 * Renders the ad overlay above a plain red game canvas into an offscreen device and checks single
 * pixels of the captured image. The fixture opens the device before the world and closes it after,
 * and skips the test where no device can be opened. The one test first captures the banner, then a
 * full-screen ad over both banner and game, so each capture builds on the state the previous one
 * left.
 */
#include "AdViewTestKit.h"

#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/UIImage.h>

#include <cstdlib>

#include "testkit/OffscreenDevice.h"

using namespace engine;
using namespace adview;

namespace {

// A 180x320 offscreen context: the phone's portrait at a quarter of its size.
class AdOverlayRender : public AdViewFixture {
 protected:
  void SetUp() override {
    std::string error;
    // Opened before the base SetUp: a skip returns from here, so no world exists and TearDown has
    // nothing to undo.
    device = testkit::OpenOffscreen(180, 320, &error);
    if (!device) GTEST_SKIP() << error;
    AdViewFixture::SetUp();
    RenderSystem::Get().AttachDevice(device.get());
    // Replaces the 720x1280 screen that the base SetUp gave the backend, so banners are laid out
    // in the device's own pixels.
    ads.SetScreen({180, 320}, {0, 0, 180, 320});
  }
  void TearDown() override {
    if (!device) return;  // skipped before the world was made
    AdViewFixture::TearDown();  // the world's GL objects go while the context is still there
    device.reset();
  }

  ::testing::AssertionResult PixelIs(const Image& img, int x, int yFromBottom, Color expected, int tolerance = 3) {
    // The image's rows count from the top, the tests' y from the bottom: y = 2 of 320 rows is row
    // 317.
    const uint8_t* p = img.At(x, img.height - 1 - yFromBottom);
    const int want[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                         static_cast<int>(expected.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i)
      if (std::abs(p[i] - want[i]) > tolerance)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << yFromBottom << ") is (" << int(p[0]) << ", "
                                             << int(p[1]) << ", " << int(p[2]) << "), expected (" << want[0] << ", "
                                             << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<RenderDevice> device;
};

}  // namespace

TEST_F(AdOverlayRender, TheBannerAndTheFullScreenAdDrawOverTheGame) {
  const Color gameRed{1, 0, 0, 1};
  GameObject* game = GameObject::Create("GameCanvas");
  game->AddComponent<Canvas>()->SetSortingOrder(100);
  GameObject* back = GameObject::Create("Back", game->transform());
  back->AddComponent<UIImage>()->SetColor(gameRed);
  // Full-stretch anchors with no size delta make the red image fill the canvas, so an uncovered
  // pixel is pure red.
  back->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  back->GetComponent<RectTransform>()->SetSizeDelta({0, 0});

  ads.CreateBanner("banner", BannerPosition::BottomCenter);
  ads.ShowBanner("banner");
  Run(0.5f);
  ASSERT_TRUE(overlay->bannerVisible());
  Image img = CaptureScreen(*device);
  ASSERT_EQ(img.width, 180);
  // 180 px wide: the banner's 50 px minimum height, at the bottom, under its label's edges.
  EXPECT_TRUE(PixelIs(img, 2, 2, Color::Hex(0xf2c14e)));
  // 47 and 53 lie either side of the banner's upper edge at 50.
  EXPECT_TRUE(PixelIs(img, 2, 47, Color::Hex(0xf2c14e)));
  EXPECT_TRUE(PixelIs(img, 2, 53, gameRed)) << "just above the banner";
  EXPECT_TRUE(PixelIs(img, 90, 200, gameRed));

  Show(AdFormat::Interstitial);
  img = CaptureScreen(*device);
  EXPECT_TRUE(PixelIs(img, 90, 200, Color::Hex(0x20243a))) << "the panel covers the game";
  EXPECT_TRUE(PixelIs(img, 2, 2, Color::Hex(0x20243a))) << "and the banner";
  // The label glyphs: something light on the panel across the title's band.
  int light = 0;
  // The panel's red channel is 0x20, or 32, so it never passes 200. Bare game red would, which is
  // why the panel's cover is checked first.
  for (int y = 176; y < 217; ++y)
    for (int x = 9; x < 171; ++x) light += img.At(x, img.height - 1 - y)[0] > 200;
  EXPECT_GT(light, 50) << "the title was drawn";
}
