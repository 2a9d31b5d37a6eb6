/*
 * Checks that images survive being written as PNG and read back, that failures name the file, and
 * that comparison counts differences correctly. Most tests use a computed pattern and need no
 * device. The last one takes the whole path: it renders a frame, captures the screen, writes and
 * reads the file, then compares the two images. Files go to a temporary folder that each test
 * declares before using its path.
 */
#include <engine/render/Image.h>

#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>
#include <engine/render/Screenshot.h>
#include <engine/render/Texture.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "OffscreenFixture.h"

namespace engine::test {
namespace {

// A folder of this process's own that is gone when the test ends.
struct TempFolder {
  // The process id keeps test processes running side by side apart. Within one process the path is
  // always the same, so two of these must not be alive together: the first to go would delete the
  // other's files.
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("glorm_render_" + std::to_string(::getpid()));
  TempFolder() { std::filesystem::create_directories(path); }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string operator/(const char* name) const { return (path / name).string(); }
};

// Each channel follows its own formula, so swapped channels, swapped axes or a dropped alpha
// change the bytes. The casts wrap at 256: row 20 gives 260, stored as 4.
Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>((x ^ y) * 5);
      p[3] = static_cast<uint8_t>(255 - x);
    }
  return img;
}

TEST(Image, PngRoundTripKeepsEveryByteAndLeavesNoTemporaryFile) {
  TempFolder dir;
  auto path = dir / "pattern.png";
  // Unequal odd sides reveal exchanged dimensions and mistakes in row length.
  Image original = Pattern(37, 21);
  std::string error;
  ASSERT_TRUE(WritePng(path, original, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Image back;
  ASSERT_TRUE(ReadPng(path, back, &error)) << error;
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 21);
  EXPECT_EQ(back.rgba, original.rgba);

  Texture tex;
  ASSERT_TRUE(tex.LoadPng(path, &error)) << error;
  EXPECT_EQ(tex.width(), 37);
  EXPECT_EQ(tex.height(), 21);
}

TEST(Image, ReadAndWriteFailuresSayWhichFile) {
  TempFolder dir;
  Image img;
  std::string error;
  EXPECT_FALSE(ReadPng("/nonexistent/shot.png", img, &error));
  EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", Pattern(2, 2), &error));
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
  // The folder is writable here, so the refusal can only come from the image having no pixels.
  EXPECT_FALSE(WritePng(dir / "empty.png", Image{}, &error));
}

TEST(Image, CompareReportsMeanDifferenceAndPixelsOverThreshold) {
  Image a = Pattern(10, 10);
  // Changing one pixel of 100 by 10 gives a fraction of 0.01 and a mean red difference of 0.1. The
  // mean ignores the threshold: a change of 4 under threshold 5 counts no pixel but still gives
  // 0.04.
  struct Case {
    const char* name;
    int dx;         // added to pixel (3, 4)'s red channel
    int threshold;
    int pixelsOver;
  } cases[] = {{"identical", 0, 0, 0}, {"within threshold", 4, 5, 0}, {"over threshold", 10, 5, 1}};
  for (const Case& c : cases) {
    Image b = a;
    // Red at x = 3 is 21, so adding at most 10 cannot wrap and the difference equals dx.
    b.At(3, 4)[0] = static_cast<uint8_t>(b.At(3, 4)[0] + c.dx);
    ImageDiff d = CompareImages(a, b, c.threshold);
    EXPECT_TRUE(d.sameSize) << c.name;
    EXPECT_EQ(d.pixelsOver, c.pixelsOver) << c.name;
    EXPECT_FLOAT_EQ(d.fractionOver, c.pixelsOver / 100.0f) << c.name;
    EXPECT_FLOAT_EQ(d.meanAbsDiff[0], c.dx / 100.0f) << c.name;
    EXPECT_FLOAT_EQ(d.meanAbsDiff[1], 0.0f) << c.name;
  }
  // No channel can differ by more than 255, so a full fraction here can only come from the unequal
  // sizes.
  ImageDiff mismatch = CompareImages(a, Pattern(10, 11), 255);
  EXPECT_FALSE(mismatch.sameSize);
  EXPECT_EQ(mismatch.fractionOver, 1.0f);
}

class ScreenshotTest : public OffscreenTest {};

TEST_F(ScreenshotTest, RenderedFrameSurvivesPngRoundTrip) {
  Renderer renderer(*device);
  Mesh sphere(MeshPrimitives::Sphere(1.0f, 16, 12));
  Material mat({0.9f, 0.4f, 0.1f}, Shading::Smooth);
  // From 5 units away the unit sphere fills only the middle of the view, which leaves the corner
  // pixel checked at the end to the sky.
  CameraProjection cam = CameraProjection::Perspective({0, 0, -5}, Quaternion::identity(), 60.0f,
                                                       {float(kWidth), float(kHeight)}, 0.3f, 50.0f);
  RenderEnvironment env;
  env.sky = SkyMode::Gradient;
  renderer.BeginFrame(cam.view(), cam.projection(), env);
  renderer.Submit(sphere, 0, mat, Matrix4x4::identity());
  renderer.EndFrame();
  Image shot = CaptureScreen(*device);
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  TempFolder dir;
  auto path = dir / "frame.png";
  ASSERT_TRUE(WritePng(path, shot));
  Image back;
  ASSERT_TRUE(ReadPng(path, back));
  // Threshold 0 makes a change of a single step in a channel count.
  ImageDiff d = CompareImages(shot, back, 0);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.pixelsOver, 0);
  // Top row first: the sky's top colour is at row 0.
  EXPECT_TRUE(Near(Rgba{back.At(0, 0)[0], back.At(0, 0)[1], back.At(0, 0)[2], 255}, env.skyTop.r, env.skyTop.g,
                   env.skyTop.b));
}

}  // namespace
}  // namespace engine::test
