// The overlay on a real GL ES context (SDL's offscreen driver): it draws its windows and the
// game's panels after the scene, owns its toggle keys, and reloads the scene between frames.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/debug/DebugGui.h>
#include <engine/debug/DebugOverlay.h>
#include <engine/debug/FrameTimeHistory.h>
#include <engine/render/Image.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/Screenshot.h>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "testkit/OffscreenDevice.h"
#include "testkit/WorldFixture.h"

namespace engine {
namespace {

// Counts a pixel as lit when red, green or blue is above 8 of 255, so (8, 8, 8) is still dark and
// (9, 0, 0) is lit. Alpha is left out because the clear sets it to full.
int LitPixels(const Image& image) {
  int lit = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    if (image.rgba[i] > 8 || image.rgba[i + 1] > 8 || image.rgba[i + 2] > 8) ++lit;
  return lit;
}

// Binding framebuffer 0 first makes the clear hit the screen itself, whatever target was bound
// before.
void ClearScreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Value-initialising the event leaves modifiers and repeat at zero, so it stands for a plain first
// press or a release.
SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

// Attaching the overlay to the fixture's world is what makes a tick draw it. The overlay is
// created on the device's window and context, so it has to be released before the device.
class DebugOverlayTest : public ::testing::Test {
 protected:
  // The device is opened after the scene loads. Where no GL context can be had the test is
  // skipped, not failed; TearDown still runs then, with both pointers null.
  void SetUp() override {
    fx.content().Write("scenes/Yard.json", R"({"kind": "scene", "objects": [
      {"name": "Shed", "children": [{"name": "Door"}]}, {"name": "Tree", "active": false}]})");
    ASSERT_TRUE(fx.world().LoadSceneNow("Yard"));
    std::string error;
    device = testkit::OpenOffscreen(480, 640, &error);
    if (!device) GTEST_SKIP() << error;
    overlay = DebugOverlay::Create(device->nativeWindow(), device->nativeContext(), {}, &error);
    ASSERT_NE(overlay, nullptr) << error;
    overlay->Attach(fx.world());
  }
  // Panels are registered through static calls and so are removed by id, not with the overlay.
  // Their lambdas hold references to locals of a test body that has already ended, so none may be
  // left to draw again.
  void TearDown() override {
    for (int id : panels) DebugOverlay::RemovePanel(id);
    overlay.reset();
    device.reset();
  }
  // One frame drawn onto a black screen, read back before it would be presented.
  Image Frame() {
    // The clear must come before the tick, since the overlay draws during the tick and would be
    // wiped otherwise.
    ClearScreen();
    fx.Tick(1);
    return CaptureScreen(*device);
  }

  testkit::WorldFixture fx;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<DebugOverlay> overlay;
  std::vector<int> panels;
};

TEST_F(DebugOverlayTest, DrawsItsWindowsAndGamePanelsOnTopOfTheFrameOnlyWhileShown) {
  int drawn = 0;
  bool widgetsAnswered = false;
  std::string level = "12";
  panels.push_back(DebugOverlay::AddPanel("Cheats", [&] {
    ++drawn;
    widgetsAnswered = DebugGui::active();
    DebugGui::InputText("Level", level);
    DebugGui::SameLine();
    DebugGui::Button("Load");
  }));
  EXPECT_FALSE(DebugGui::Button("Outside")) << "widgets outside a panel do nothing";

  EXPECT_EQ(LitPixels(Frame()), 0) << "hidden by default";
  EXPECT_EQ(drawn, 0);

  // Three shown frames follow, and the panel callback runs once in each, hence drawn is 3. With
  // the earlier hidden frame that makes 4 timed frames.
  overlay->Toggle();
  overlay->Select(fx.world().activeScene()->roots()[0]);
  Image shown = Frame();
  Frame();
  shown = Frame();
  // A twentieth of a 480 by 640 screen is 15360 pixels.
  EXPECT_GT(LitPixels(shown), shown.width * shown.height / 20) << "windows cover part of the screen";
  EXPECT_EQ(drawn, 3);
  EXPECT_TRUE(widgetsAnswered);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the backend is built for GL ES";
  EXPECT_EQ(overlay->frameTimes().count(), 4u) << "frames are timed while hidden too";

  // Hidden again, the panel callback is not even called: the count stays at 3.
  overlay->Toggle();
  EXPECT_EQ(LitPixels(Frame()), 0);
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(fx.errorCount(), 0);
}

// The share of the screen rectangle [x0, x1) × [y0, y1) in a button's blue.
float ButtonShare(const Image& image, int x0, int y0, int x1, int y1) {
  int blue = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Rows are packed without padding, four bytes to a pixel. The rectangle must lie inside the
      // image, as nothing is clipped here.
      const uint8_t* p = &image.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
      // Comparing with red keeps greys out: (40, 80, 120) counts, (90, 90, 120) does not.
      if (p[2] > 95 && p[2] > p[0] + 50) ++blue;
    }
  // The bounds are half open, so 330..445 by 53..75 is 115 * 22 = 2530 pixels. An empty rectangle
  // would divide by zero.
  return static_cast<float>(blue) / static_cast<float>((x1 - x0) * (y1 - y0));
}

// The box covers x 200..450 and y 50..125, and the cursor counts from its corner, so the button
// starts at x 200 + 125 = 325. The sampled rectangles stay a few pixels inside or outside those
// edges.
TEST_F(DebugOverlayTest, APlacedPanelLaysItsWidgetsOutFromItsRectsCorner) {
  std::string text;
  panels.push_back(DebugOverlay::AddPanel("Box", [&] {
    DebugGui::SetCursor(0, 0);
    DebugGui::InputText("##text", text, 125, 75);
    DebugGui::SetCursor(125, 0);
    DebugGui::Button("Load", 125, 75);
  }, DebugPanelRect{200, 50, 250, 75}));
  overlay->SetVisible(true);
  Frame();
  const Image shot = Frame();
  // The button's face, clear of its label in the middle.
  EXPECT_GT(ButtonShare(shot, 330, 53, 445, 75), 0.9f) << "the button fills the box's right half";
  EXPECT_GT(ButtonShare(shot, 330, 100, 445, 122), 0.9f);
  EXPECT_LT(ButtonShare(shot, 203, 53, 322, 122), 0.05f) << "the text field holds the left half";
  EXPECT_LT(ButtonShare(shot, 330, 128, 445, 200), 0.05f) << "nothing below the box";
  EXPECT_LT(ButtonShare(shot, 453, 53, 480, 122), 0.05f) << "nothing right of it";
}

TEST_F(DebugOverlayTest, TakesItsToggleKeysOutOfTheEventQueueAndLeavesTheRest) {
  // Events left over from opening the window would otherwise turn up among the polled ones.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event f1 = Key(SDL_KEYDOWN, SDLK_F1);
  SDL_Event a = Key(SDL_KEYDOWN, SDLK_a);
  SDL_PushEvent(&f1);
  SDL_PushEvent(&a);
  // The overlay is visible before anything has been polled, so F1 takes effect while it is being
  // pushed.
  EXPECT_TRUE(overlay->IsVisible());
  std::vector<SDL_Keycode> seen;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_KEYDOWN) seen.push_back(e.key.keysym.sym);
  EXPECT_EQ(seen, std::vector<SDL_Keycode>{SDLK_a});

  SDL_Event backquote = Key(SDL_KEYDOWN, SDLK_BACKQUOTE);
  SDL_Event release = Key(SDL_KEYUP, SDLK_BACKQUOTE);
  // Both calls return true: the release is taken as well, though only the press changes
  // visibility. F1 had shown the overlay, so this press hides it.
  EXPECT_TRUE(overlay->ProcessEvent(&backquote));
  EXPECT_TRUE(overlay->ProcessEvent(&release));
  EXPECT_FALSE(overlay->IsVisible()) << "a press toggles, its release does nothing";
}

TEST_F(DebugOverlayTest, ReloadsTheSceneInTheNextFrameAndKeepsTheSelectionsPlace) {
  Ref<GameObject> door = fx.world().activeScene()->roots()[0]->transform()->Find("Door")->gameObject();
  overlay->Select(door);
  // Door moves from first to second child and Tree disappears, so the selection can be found again
  // only by its path, not by its index.
  fx.content().Write("scenes/Yard.json", R"({"kind": "scene", "objects": [
      {"name": "Shed", "children": [{"name": "Window"}, {"name": "Door"}]}]})");
  overlay->RequestSceneReload();
  EXPECT_TRUE(door) << "nothing happens mid-frame";
  fx.Tick(1);
  // The old Door was destroyed with its scene; the reference turns false, and the selection below
  // is a new object.
  EXPECT_FALSE(door);
  ASSERT_NE(overlay->selection(), nullptr);
  EXPECT_EQ(overlay->selection()->path(), "Shed/Door");
  EXPECT_EQ(fx.world().activeScene()->roots().size(), 1u);
}

TEST_F(DebugOverlayTest, AWorldEndingFirstLeavesTheOverlayUsable) {
  // The first world goes away while the overlay is still attached to it; attaching to the next one
  // must work without a Detach in between.
  fx.Restart();
  overlay->Attach(fx.world());
  overlay->SetVisible(true);
  fx.Tick(2);
  overlay->Detach();
  EXPECT_EQ(overlay->frameTimes().count(), 2u);
  std::string error;
  // One overlay is still alive here, even though detached, so a second Create is refused with a
  // message.
  EXPECT_EQ(DebugOverlay::Create(device->nativeWindow(), device->nativeContext(), {}, &error), nullptr);
  EXPECT_NE(error.find("another"), std::string::npos);
}

}  // namespace
}  // namespace engine
