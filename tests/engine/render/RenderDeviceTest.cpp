/*
 * Opens render devices on the window, null and offscreen backends and checks how they refuse,
 * resize, count work and go away. A refused Create returns null and puts the reason in the
 * optional error string. Only one GL device can be open at a time, so some tests borrow the
 * fixture's device while the lifetime test opens and closes its own in turn. Renderers and batches
 * are declared after their device and are therefore destroyed before it.
 */
#include <engine/render/RenderDevice.h>

#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>
#include <engine/render/Screenshot.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "OffscreenFixture.h"

namespace engine::test {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive setenv. An empty optional means the variable was unset, which differs from being set
    // to an empty string.
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // Restoring backwards makes repeated calls for one name come out right. If A was "x" and was
    // set to "1" and then "2", the saved values are "x" and "1"; undoing "1" first leaves "x" at
    // the end.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(RenderDevice, WithoutADisplayAWindowIsRefusedWithAdviceInsteadOfAnInvisibleFallback) {
  ScopedEnv env;
  env.Set("SDL_VIDEODRIVER", nullptr);
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  // Clearing WAYLAND_DISPLAY is not enough, since a Wayland client then tries a default socket in
  // the runtime directory. A directory that doesn't exist closes that route too.
  env.Set("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
  std::string problem = RenderDevice::DisplayProblem();
  EXPECT_NE(problem.find("No display"), std::string::npos) << problem;
  EXPECT_NE(problem.find("--headless"), std::string::npos) << problem;

  std::string error;
  EXPECT_EQ(RenderDevice::Create({RenderBackend::Window, 720, 1280}, &error), nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(RenderDevice, NullDeviceNeedsNoGlAndStillRunsFrames) {
  auto device = RenderDevice::Create({RenderBackend::Null, 720, 1280});
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->hasGpu());
  EXPECT_EQ(device->videoDriver(), "none");
  device->Resize(1280, 720);
  EXPECT_EQ(device->width(), 1280);

  Renderer renderer(*device);
  QuadBatch quads(*device);
  Mesh box(MeshPrimitives::Box({1, 1, 1}));
  Material mat;
  renderer.BeginFrame(Matrix4x4::identity(), Matrix4x4::identity(), RenderEnvironment{});
  renderer.Submit(box, 0, mat, Matrix4x4::identity());
  renderer.EndFrame();
  // Sorting and counting happen without a GPU, so the statistics are filled as usual although
  // nothing is drawn.
  EXPECT_EQ(renderer.stats().batches, 1);
  quads.BeginScreen();
  quads.Draw(nullptr, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::white());
  quads.End();
  EXPECT_EQ(quads.quadCount(), 1);
  // There are no pixels to read on this backend, and the capture reports that with an empty image.
  EXPECT_TRUE(CaptureScreen(*device).empty());
  device->Present();
}

TEST(RenderDevice, RejectsNonsenseSizes) {
  std::string error;
  EXPECT_EQ(RenderDevice::Create({RenderBackend::Null, 0, 1280}, &error), nullptr);
  // The message has to quote the rejected size, here a width of zero.
  EXPECT_NE(error.find("0x1280"), std::string::npos) << error;
}

// GoogleTest doesn't allow TEST and TEST_F under one suite name, so the tests that use the fixture
// get a suite of their own.
class OffscreenDeviceTest : public OffscreenTest {};

TEST_F(OffscreenDeviceTest, ReportsItsDriverAndOnlyOneGlDeviceOpensAtATime) {
  EXPECT_TRUE(device->hasGpu());
  EXPECT_EQ(device->videoDriver(), "offscreen");
  EXPECT_FALSE(device->gpuName().empty());
  EXPECT_EQ(device->width(), kWidth);
  std::string error;
  // The fixture's device is still open here, which is what makes this second Create fail.
  EXPECT_EQ(RenderDevice::Create({RenderBackend::Offscreen, 64, 64}, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(OffscreenDeviceTest, ResizeDrawsAtTheNewSizeWithObjectsMadeBefore) {
  Renderer renderer(*device);
  Mesh box(MeshPrimitives::Box({2, 2, 2}));
  Material red(Color{1, 0, 0});
  red.unlit = true;
  RenderEnvironment env;
  env.skyTop = {0, 0, 1};
  auto frame = [&](int w, int h) {
    // The aspect ratio follows the requested size, so the box keeps its proportions after the
    // resize.
    CameraProjection cam = CameraProjection::Perspective({0, 0, -5}, Quaternion::identity(), 60.0f,
                                                         {float(w), float(h)}, 0.3f, 50.0f);
    renderer.BeginFrame(cam.view(), cam.projection(), env);
    renderer.Submit(box, 0, red, Matrix4x4::identity());
    renderer.EndFrame();
    return CaptureScreen(*device);
  };
  frame(kWidth, kHeight);  // uploads the box into the first surface's context
  // The renderer, mesh and material stay alive across this call, and the next frame uses them
  // without being set up again.
  device->Resize(360, 640);
  EXPECT_EQ(device->width(), 360);
  EXPECT_EQ(device->height(), 640);
  Image img = frame(360, 640);
  ASSERT_EQ(img.width, 360);
  EXPECT_EQ(PixelFromBottom(img, 180, 320), (Rgba{255, 0, 0, 255}));
  // The front face is 4 m from the camera, where the view reaches about 1.3 m sideways and 2.3 m
  // up. The box reaches 1 m both ways, so this corner must show the blue sky.
  EXPECT_EQ(PixelFromBottom(img, 355, 635), (Rgba{0, 0, 255, 255})) << "the far corner is drawn too";
}

TEST(RenderDeviceLifetime, MeshesOutliveTheirContextAndUploadAgainIntoTheNext) {
  // Declared outside the loop so that it outlives both devices. The second round can't use buffers
  // from the first context and has to upload the geometry again.
  Mesh box(MeshPrimitives::Box({2, 2, 2}));
  Material red(Color{1, 0, 0});
  red.unlit = true;
  CameraProjection cam =
      CameraProjection::Perspective({0, 0, -5}, Quaternion::identity(), 60.0f, {64, 64}, 0.3f, 50.0f);
  for (int round = 0; round < 2; ++round) {
    std::string why;
    auto device = testkit::OpenOffscreen(64, 64, &why);
    // GTEST_SKIP returns from the test, so the device isn't dereferenced when none could be
    // opened.
    if (!device) GTEST_SKIP() << why;
    Renderer renderer(*device);
    renderer.BeginFrame(cam.view(), cam.projection(), RenderEnvironment{});
    renderer.Submit(box, 0, red, Matrix4x4::identity());
    renderer.EndFrame();
    EXPECT_EQ(PixelFromBottom(CaptureScreen(*device), 32, 32).r, 255) << "round " << round;
  }
}

}  // namespace
}  // namespace engine::test
