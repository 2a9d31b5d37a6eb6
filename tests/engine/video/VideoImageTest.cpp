// A player's frames on screen through VideoImage and a raw image, on an offscreen context:
// the first upload and the in-place ones after it land the right picture the right way up.
#include <engine/render/RenderDevice.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/RawImage.h>
#include <engine/ui/UISystem.h>
#include <engine/video/VideoImage.h>
#include <engine/video/VideoPlayer.h>

#include <memory>

#include "../ui/UiTestKit.h"
#include "VideoTestKit.h"
#include "testkit/OffscreenDevice.h"

using namespace engine;
using namespace uitest;

namespace {

class VideoImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    device = testkit::OpenOffscreen(180, 320, &why);
    if (!device) GTEST_SKIP() << why;
    fx = std::make_unique<testkit::WorldFixture>();
    UISystem::Current().AttachDevice(device.get());
  }
  void TearDown() override {
    fx.reset();  // the textures go while the context is still there
    device.reset();
  }
  void Step(VideoPlayer* p, float dt) {
    videotest::WaitCaughtUp(*p);
    fx->Tick(1, dt);
  }
  int RedOnScreen(int x, int yFromTop) {
    const Image img = CaptureScreen(*device);
    return img.At(x, yFromTop)[0];
  }

  ScreenScope pin{{180, 320}};
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<testkit::WorldFixture> fx;
};

TEST_F(VideoImageTest, DrawsTheCurrentFrameCroppedToTheRectangle) {
  Canvas* canvas = MakeCanvas();
  RectTransform* screen = MakeRect("Video", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  GameObject* go = screen->gameObject();
  auto* image = go->AddComponent<RawImage>();
  auto* player = go->AddComponent<VideoPlayer>();
  auto* video = go->AddComponent<VideoImage>();
  EXPECT_EQ(video->player(), player) << "the player on the same object by default";
  player->SetUrl(videotest::Clip("steps.mp4"));
  player->Play();
  for (int i = 0; i < 1000 && !player->isPlaying(); ++i) Step(player, 0.1f);
  ASSERT_TRUE(player->isPlaying()) << player->error();
  EXPECT_EQ(image->mainTexture(), player->texture());

  // Frame 0: black under a white band along the top (8 of 48 rows: 1/6 of the height).
  EXPECT_GT(RedOnScreen(90, 10), 200);
  EXPECT_LT(RedOnScreen(90, 200), 20);
  for (int i = 0; i < 5; ++i) Step(player, 0.1f);
  // Frame 5, uploaded in place over frame 4: luma 116 is red (116 - 16) * 255 / 219.
  EXPECT_NEAR(RedOnScreen(90, 200), 116, 8);
  EXPECT_GT(RedOnScreen(90, 10), 200);

  // A 4:3 picture in a 9:16 rectangle keeps its proportions: the sides are cut.
  const Rect uv = image->uvRect();
  EXPECT_NEAR(uv.width, (180.0f / 320.0f) / (64.0f / 48.0f), 1e-3f);
  EXPECT_NEAR(uv.x, (1 - uv.width) / 2, 1e-4f);
  EXPECT_EQ(uv.height, 1.0f);

  go->SetActive(false);
  EXPECT_EQ(image->mainTexture(), nullptr) << "a hidden spot lets go of the frame";
  EXPECT_EQ(player->state(), VideoState::Idle);
}

}  // namespace
