/*
 * Draws quads with a QuadBatch onto an offscreen surface, reads the screen back and compares
 * single pixels with positions and colours worked out by hand. A typical test clears the window
 * with an empty 3D frame, places its Draw calls between a Begin call and End, and captures only
 * after End. Screen rectangles are given as x, y, width and height from the bottom-left corner,
 * and PixelFromBottom counts rows the same way. Expected colours are exact, except where
 * half-transparent texels leave room for rounding.
 */
#include <engine/render/QuadBatch.h>

#include <engine/render/CameraProjection.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>
#include <engine/render/Screenshot.h>
#include <engine/render/Texture.h>

#include "OffscreenFixture.h"

namespace engine::test {
namespace {

constexpr Rect kFullUv{0, 0, 1, 1};

class QuadBatchTest : public OffscreenTest {
 protected:
  // Clears the window to black through a 3D pass with nothing in it.
  void ClearBlack() {
    // A frame without submissions still paints the sky, so a black skyTop colours the whole
    // window. This has to run before BeginScreen or BeginWorld, because a clear after the quads
    // would paint over them.
    Renderer renderer(*device);
    RenderEnvironment env;
    env.skyTop = Color::black();
    renderer.BeginFrame(Matrix4x4::identity(), Matrix4x4::identity(), env);
    renderer.EndFrame();
  }
};

TEST_F(QuadBatchTest, ScreenRectanglesLandOnTheirPixelsFromTheBottomLeft) {
  QuadBatch quads(*device);
  ClearBlack();
  quads.BeginScreen();
  quads.Draw(nullptr, {10, 20, 30, 40}, kFullUv, {1, 0, 0});
  quads.End();
  Image img = CaptureScreen(*device);
  // The rectangle starts at (10, 20) and is 30 by 40, so it covers x 10 to 39 and y 20 to 59. The
  // first two checks are its opposite corner pixels, the other three lie one pixel outside.
  EXPECT_EQ(PixelFromBottom(img, 10, 20), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelFromBottom(img, 39, 59), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelFromBottom(img, 40, 20).r, 0);
  EXPECT_EQ(PixelFromBottom(img, 10, 60).r, 0);
  EXPECT_EQ(PixelFromBottom(img, 9, 19).r, 0);
}

TEST_F(QuadBatchTest, TexturesShowUprightAndAtlasRegionsSelectTheirPixels) {
  // 2x2, top row first: red, green / blue, white.
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Texture tex;
  tex.SetRgba(2, 2, px);
  // Each texel is stretched to 50 by 50 pixels below. Nearest keeps those blocks in one flat
  // colour, which the exact comparisons rely on.
  tex.SetFilter(TextureFilter::Nearest);
  QuadBatch quads(*device);
  ClearBlack();
  quads.BeginScreen();
  quads.Draw(&tex, {0, 0, 100, 100}, kFullUv, Color::white());
  // UvRect counts texel rows from the top, so (1, 0) picks green. The samples at (121, 1) and
  // (168, 48) sit one pixel inside opposite corners, where colour from a neighbouring texel would
  // show first.
  quads.Draw(&tex, {120, 0, 50, 50}, tex.UvRect(1, 0, 1, 1), Color::white());  // the top-right pixel alone
  quads.End();
  Image img = CaptureScreen(*device);
  EXPECT_EQ(PixelFromBottom(img, 25, 75), (Rgba{255, 0, 0, 255})) << "top-left";
  EXPECT_EQ(PixelFromBottom(img, 75, 75), (Rgba{0, 255, 0, 255})) << "top-right";
  EXPECT_EQ(PixelFromBottom(img, 25, 25), (Rgba{0, 0, 255, 255})) << "bottom-left";
  EXPECT_EQ(PixelFromBottom(img, 75, 25), (Rgba{255, 255, 255, 255})) << "bottom-right";
  EXPECT_EQ(PixelFromBottom(img, 121, 1), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(PixelFromBottom(img, 168, 48), (Rgba{0, 255, 0, 255}));
}

TEST_F(QuadBatchTest, AlphaTexturesTintLikeTextAndUpdatesReachTheGpu) {
  const uint8_t alpha[4] = {128, 128, 128, 128};
  Texture atlas;
  atlas.SetAlpha(2, 2, alpha);
  atlas.SetFilter(TextureFilter::Nearest);
  QuadBatch quads(*device);
  ClearBlack();
  quads.BeginScreen();
  quads.Draw(&atlas, {0, 0, 40, 40}, kFullUv, {1, 1, 0});
  quads.End();
  // Alpha 128 of 255 is about 0.502, so yellow over black gives about 128 in red and green. One
  // step of tolerance absorbs the rounding of the blend.
  EXPECT_TRUE(Near(PixelFromBottom(CaptureScreen(*device), 10, 10), 0.5f, 0.5f, 0, 1));

  // A glyph arriving later: the top-left texel becomes opaque.
  const uint8_t glyph[1] = {255};
  // The texture has already been drawn once, so the new byte must also reach the copy on the GPU.
  atlas.Update(0, 0, 1, 1, glyph);
  // Without a second clear the half-transparent texels would blend over the first quad and give
  // about 0.75 instead of 0.5.
  ClearBlack();
  quads.BeginScreen();
  quads.Draw(&atlas, {0, 0, 40, 40}, kFullUv, {1, 1, 0});
  quads.End();
  Image img = CaptureScreen(*device);
  EXPECT_TRUE(Near(PixelFromBottom(img, 10, 30), 1, 1, 0, 0)) << "updated texel, top-left";
  EXPECT_TRUE(Near(PixelFromBottom(img, 10, 10), 0.5f, 0.5f, 0, 1)) << "untouched texel";
}

TEST_F(QuadBatchTest, ScissorClipsAndRunsSplitOnlyWhereStateChanges) {
  Texture a, b;
  const uint8_t white[4] = {255, 255, 255, 255};
  a.SetRgba(1, 1, white);
  // Both textures hold the same white pixel, so only their identity can split a run, not their
  // contents.
  b.SetRgba(1, 1, white);
  QuadBatch quads(*device);
  ClearBlack();
  quads.BeginScreen();
  quads.SetScissor({0, 0, 90, 320});
  quads.Draw(&a, {0, 0, 180, 320}, kFullUv, Color::white());
  quads.Draw(&a, {0, 0, 10, 10}, kFullUv, Color::white());
  quads.Draw(&b, {0, 0, 10, 10}, kFullUv, Color::white());
  quads.Draw(&a, {0, 0, 10, 10}, kFullUv, Color::white());
  quads.ClearScissor();
  // This quad covers x 170 to 179, wholly outside the old scissor, so it is visible only if the
  // clip is really gone. It uses the same texture as the quad before it, which leaves the scissor
  // change as the sole reason for a fourth draw call.
  quads.Draw(&a, {170, 310, 10, 10}, kFullUv, Color::white());
  quads.End();
  EXPECT_EQ(quads.quadCount(), 5);
  EXPECT_EQ(quads.drawCalls(), 4) << "a a | b | a | a without scissor";
  Image img = CaptureScreen(*device);
  EXPECT_EQ(PixelFromBottom(img, 89, 100).r, 255);
  EXPECT_EQ(PixelFromBottom(img, 90, 100).r, 0) << "clipped";
  EXPECT_EQ(PixelFromBottom(img, 175, 315).r, 255) << "after ClearScissor";
}

TEST_F(QuadBatchTest, BillboardsFaceTheCameraFromAnyDirection) {
  QuadBatch quads(*device);
  for (float yaw : {0.0f, 90.0f, 225.0f}) {
    Quaternion rot = Quaternion::Euler(15, yaw, 0);
    // Rotating the offset together with the camera keeps the billboard 8 m straight ahead, in the
    // middle of the screen, for every yaw.
    Vector3 centre = rot * Vector3{0, 0, 8};
    CameraProjection cam = CameraProjection::Perspective(Vector3::zero(), rot, 60.0f,
                                                         {float(kWidth), float(kHeight)}, 0.3f, 100.0f);
    ClearBlack();
    quads.BeginWorld(cam.view(), cam.projection());
    quads.DrawBillboard(nullptr, centre, {2, 2}, 30.0f, kFullUv, {0, 1, 0});
    quads.End();
    Image img = CaptureScreen(*device);
    // Facing the camera, a 2 m square at 8 m covers a fixed share of the screen height.
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) covered += PixelFromBottom(img, kWidth / 2, y).g == 255;
    // With a 60 degree field of view the screen shows 2 * 8 * tan(30), about 9.24 m, at that
    // distance, so 2 m is about 0.217 of the height. Dividing by cos(30) raises that to exactly a
    // quarter of kHeight.
    float expected = 2.0f / (2.0f * 8.0f * std::tan(30.0f * Mathf::Deg2Rad)) * kHeight;
    // Turned 30 degrees, the vertical line through the centre crosses 2 / cos(30) metres of it.
    EXPECT_NEAR(covered, expected / std::cos(30.0f * Mathf::Deg2Rad), 3.0f) << "yaw " << yaw;
  }
}

}  // namespace
}  // namespace engine::test
