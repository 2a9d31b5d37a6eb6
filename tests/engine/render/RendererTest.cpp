#include <engine/render/Renderer.h>

#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Screenshot.h>
#include <engine/render/Texture.h>

#include <cmath>
#include <memory>
#include <vector>

#include "OffscreenFixture.h"

namespace engine::test {
namespace {

Material Unlit(Color c) {
  Material m(c);
  m.unlit = true;
  return m;
}

Matrix4x4 At(Vector3 p, Vector3 scale = Vector3::one()) { return Matrix4x4::TRS(p, Quaternion::identity(), scale); }

// The camera every scene here uses: eye height 2, ten metres before the origin, looking +Z.
CameraProjection SceneCamera(int w, int h) {
  return CameraProjection::Perspective({0, 2, -10}, Quaternion::identity(), 60.0f,
                                       {static_cast<float>(w), static_cast<float>(h)}, 0.3f, 100.0f);
}

RenderEnvironment FoggyGradient() {
  RenderEnvironment env;
  env.sky = SkyMode::Gradient;
  env.skyTop = {0.2f, 0.4f, 0.8f};
  env.skyBottom = {0.9f, 0.9f, 0.6f};
  env.ambient = {0.2f, 0.2f, 0.2f};
  env.light.direction = {0, 0, 1};  // from behind the camera, straight onto faces that look at it
  env.light.intensity = 0.6f;
  env.fog.enabled = true;
  env.fog.color = {0.7f, 0.7f, 0.7f};
  env.fog.start = 15.0f;
  env.fog.end = 40.0f;
  return env;
}

class RendererTest : public OffscreenTest {
 protected:
  Mesh box{MeshPrimitives::Box({1, 1, 1})};
  Mesh sphere{MeshPrimitives::Sphere(0.5f, 24, 16)};

  Rgba PixelAt(const Image& img, const CameraProjection& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return PixelFromBottom(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

TEST_F(RendererTest, DrawsSkyLitAndUnlitObjectsAndFogAtTheirProjectedCentres) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env = FoggyGradient();
  Material red = Unlit({1, 0, 0});
  Material green({0, 1, 0}, Shading::Flat);
  Material blue({0, 0, 1}, Shading::Smooth);
  Material yellow = Unlit({1, 1, 0});
  Material magenta = Unlit({1, 0, 1});

  renderer.BeginFrame(cam.view(), cam.projection(), env);
  renderer.Submit(box, 0, red, At({0, 2, 0}, {2, 2, 2}));
  renderer.Submit(box, 0, green, At({-2, 5, 0}));
  renderer.Submit(sphere, 0, blue, At({2, 5, 0}, {1.6f, 1.6f, 1.6f}));
  renderer.Submit(box, 0, yellow, At({6, 2, 22}, {2, 2, 2}));
  renderer.Submit(box, 0, magenta, At({-12, 2, 60}, {2, 2, 2}));
  renderer.EndFrame();
  Image img = CaptureScreen(*device);
  ASSERT_EQ(img.width, kWidth);

  EXPECT_TRUE(Near(PixelFromBottom(img, kWidth / 2, kHeight - 1), 0.2f, 0.4f, 0.8f)) << "gradient top";
  EXPECT_TRUE(Near(PixelFromBottom(img, kWidth / 2, 0), 0.9f, 0.9f, 0.6f)) << "gradient bottom";
  EXPECT_TRUE(Near(PixelAt(img, cam, {0, 2, 0}), 1, 0, 0, 0)) << "unlit inside the fog start keeps its colour";
  // Flat face towards the light: ambient 0.2 + diffuse 0.6.
  EXPECT_TRUE(Near(PixelAt(img, cam, {-2, 5, 0}), 0, 0.8f, 0)) << "flat lit";
  // Smooth: the ray through the centre meets the sphere where its normal points back along the ray.
  Vector3 toSphere = (Vector3{2, 5, 0} - Vector3{0, 2, -10}).normalized();
  EXPECT_TRUE(Near(PixelAt(img, cam, {2, 5, 0}), 0, 0, 0.2f + 0.6f * toSphere.z, 3)) << "smooth lit";
  // The ray through the far box's centre meets its front face at z = 21.
  Vector3 dir = Vector3{6, 0, 32}.normalized();
  float dist = 31.0f / dir.z;
  float keep = (40.0f - dist) / 25.0f;
  EXPECT_TRUE(Near(PixelAt(img, cam, {6, 2, 22}), 0.7f + 0.3f * keep, 0.7f + 0.3f * keep, 0.7f * (1 - keep), 3))
      << "fog blends a far object";
  EXPECT_TRUE(Near(PixelAt(img, cam, {-12, 2, 60}), 0.7f, 0.7f, 0.7f)) << "beyond the fog end only fog remains";
}

TEST_F(RendererTest, BatchesOneInstancedDrawPerMeshAndLookWhateverTheColours) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env;
  env.skyTop = Color::black();
  Material red = Unlit({1, 0, 0}), green = Unlit({0, 1, 0});
  Material lit = Unlit({0, 1, 0});
  lit.unlit = false;  // another look: a batch of its own
  Vector3 redBoxes[] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};

  renderer.BeginFrame(cam.view(), cam.projection(), env);
  // Interleaved on purpose: batching must not depend on submission order.
  renderer.Submit(box, 0, red, At(redBoxes[0]));
  renderer.Submit(box, 0, green, At({-2, 3, 0}));
  renderer.Submit(sphere, 0, red, At({-1, 6, 0}));
  renderer.Submit(box, 0, red, At(redBoxes[1]));
  renderer.Submit(box, 0, green, At({2, 3, 0}));
  renderer.Submit(sphere, 0, red, At({1, 6, 0}));
  renderer.Submit(box, 0, red, At(redBoxes[2]));
  renderer.Submit(box, 0, lit, At({0, -3, 0}));
  renderer.EndFrame();

  // Red and green boxes are one batch (the colour goes with each instance), the spheres
  // another, the lit box a third. Boxes and spheres are small and share their look: their
  // triangles go into one merged draw.
  const FrameStats& st = renderer.stats();
  EXPECT_EQ(st.batches, 3);
  EXPECT_EQ(st.drawCalls, 2);
  EXPECT_EQ(st.instances, 8);
  EXPECT_EQ(st.triangles, 6 * 12 + 2 * sphere.triangleCount(0));
  Image img = CaptureScreen(*device);
  for (Vector3 p : redBoxes) EXPECT_TRUE(Near(PixelAt(img, cam, p), 1, 0, 0, 0)) << "every instance drawn, x " << p.x;
  EXPECT_TRUE(Near(PixelAt(img, cam, {2, 3, 0}), 0, 1, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, cam, {1, 6, 0}), 1, 0, 0, 0));

  // The null device sorts and counts the same way without drawing.
  auto null = RenderDevice::Create({RenderBackend::Null, kWidth, kHeight});
  ASSERT_TRUE(null);
  Renderer headless(*null);
  headless.BeginFrame(cam.view(), cam.projection(), env);
  for (int i = 0; i < 3; ++i) headless.Submit(box, 0, red, At(redBoxes[i]));
  for (int i = 0; i < 2; ++i) headless.Submit(box, 0, green, At({0, 0, 0}));
  for (int i = 0; i < 2; ++i) headless.Submit(sphere, 0, red, At({0, 0, 0}));
  headless.Submit(box, 0, lit, At({0, 0, 0}));
  headless.EndFrame();
  EXPECT_EQ(headless.stats().batches, 3);
  EXPECT_EQ(headless.stats().drawCalls, 2);
  EXPECT_EQ(headless.stats().triangles, st.triangles);
}

TEST_F(RendererTest, SmallMeshesOfOneLookAreOneDrawLitAsInstancedAndCrowdsStayInstanced) {
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env = FoggyGradient();
  Material lit({0.8f, 0.3f, 0.2f}, Shading::Smooth);
  Material flat({0.2f, 0.7f, 0.3f}, Shading::Flat);
  // One mesh per size, as a street's props are: alone, each would be a draw of its own.
  std::vector<std::unique_ptr<Mesh>> sizes;
  for (int i = 0; i < 6; ++i) sizes.push_back(std::make_unique<Mesh>(MeshPrimitives::Box({0.6f + 0.1f * i, 1, 1})));
  auto submit = [&](Renderer& r) {
    r.BeginFrame(cam.view(), cam.projection(), env);
    for (int i = 0; i < 6; ++i) {
      // Turned, scaled unevenly and one mirrored: the merged normals must light them as the GPU would.
      Matrix4x4 w = Matrix4x4::TRS({-3.0f + 1.2f * i, 1.5f, 0}, Quaternion::Euler(20, 35.0f * i, 0),
                                   {i == 3 ? -1.0f : 1.0f, 1.0f + 0.2f * i, 1});
      r.Submit(*sizes[i], 0, i % 2 ? flat : lit, w);
    }
    r.EndFrame();
  };
  Renderer renderer(*device);
  submit(renderer);
  EXPECT_EQ(renderer.stats().drawCalls, 1 + 2) << "sky, one draw per look";
  Image merged = CaptureScreen(*device);

  // The same boxes drawn one by one (each far over the merge budget with a crowd of copies
  // hidden behind the camera) must look the same.
  Renderer alone(*device);
  alone.BeginFrame(cam.view(), cam.projection(), env);
  for (int i = 0; i < 6; ++i) {
    Matrix4x4 w = Matrix4x4::TRS({-3.0f + 1.2f * i, 1.5f, 0}, Quaternion::Euler(20, 35.0f * i, 0),
                                 {i == 3 ? -1.0f : 1.0f, 1.0f + 0.2f * i, 1});
    alone.Submit(*sizes[i], 0, i % 2 ? flat : lit, w);
    for (int k = 0; k < 200; ++k) alone.Submit(*sizes[i], 0, i % 2 ? flat : lit, At({0, 0, -50}));
  }
  alone.EndFrame();
  EXPECT_EQ(alone.stats().drawCalls, 1 + 6) << "crowds of one mesh stay instanced";
  Image instanced = CaptureScreen(*device);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgba a = PixelFromBottom(merged, x, y), b = PixelFromBottom(instanced, x, y);
      differing += std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3;
    }
  EXPECT_LT(differing, kWidth * kHeight / 500) << "merged and instanced draws look the same";
}

TEST_F(RendererTest, TransparentIsBlendedOverOpaqueWhateverTheSubmissionOrder) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env;
  env.skyTop = Color::black();
  Material red = Unlit({1, 0, 0});
  Material glass = Unlit({0, 0, 1, 0.5f});
  glass.transparent = true;
  Material glassFar = Unlit({0, 1, 0, 0.5f});
  glassFar.transparent = true;

  renderer.BeginFrame(cam.view(), cam.projection(), env);
  renderer.Submit(box, 0, glass, At({0, 2, -5}, {2, 2, 0.1f}));
  renderer.Submit(box, 0, glassFar, At({0, 2, -2}, {2, 2, 0.1f}));
  renderer.Submit(box, 0, red, At({0, 2, 0}, {3, 3, 1}));
  renderer.EndFrame();
  Image img = CaptureScreen(*device);
  // Red, then the far green pane, then the near blue one: each pane keeps half of what is behind it
  // (the two panes are one batch, far instance first).
  EXPECT_TRUE(Near(PixelAt(img, cam, {0, 2, 0}), 0.25f, 0.25f, 0.5f, 3));
  EXPECT_EQ(renderer.stats().batches, 2);
}

TEST_F(RendererTest, FrontFacesAreClockwiseSoAOneSidedPlaneIsSeenOnlyFromAbove) {
  Renderer renderer(*device);
  Mesh plane(MeshPrimitives::Plane({20, 20}));
  RenderEnvironment env;
  env.skyTop = Color::black();
  Material white = Unlit(Color::white());
  struct Case {
    const char* name;
    float eyeY, pitch;
    bool doubleSided;
    bool visible;
  } cases[] = {{"from above", 5, 90, false, true},
               {"from below", -5, -90, false, false},
               {"from below, double-sided", -5, -90, true, true}};
  for (const Case& c : cases) {
    white.doubleSided = c.doubleSided;
    CameraProjection cam = CameraProjection::Perspective({0, c.eyeY, 0}, Quaternion::Euler(c.pitch, 0, 0), 60.0f,
                                                         {float(kWidth), float(kHeight)}, 0.3f, 100.0f);
    renderer.BeginFrame(cam.view(), cam.projection(), env);
    renderer.Submit(plane, 0, white, At({0, 0, 0}));
    renderer.EndFrame();
    Rgba centre = PixelFromBottom(CaptureScreen(*device), kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r, c.visible ? 255 : 0) << c.name;
  }
}

TEST_F(RendererTest, RenderTextureCanBeDrawnIntoAndThenSampled) {
  Renderer renderer(*device);
  QuadBatch quads(*device);
  RenderTexture target(64, 64);
  CameraProjection cam = SceneCamera(64, 64);
  RenderEnvironment green;
  green.skyTop = {0, 1, 0};
  Material red = Unlit({1, 0, 0});
  renderer.BeginFrame(cam.view(), cam.projection(), green, &target);
  renderer.Submit(box, 0, red, At({0, 2, 0}));
  renderer.EndFrame();

  Image offscreen = CaptureRenderTexture(target);
  ASSERT_EQ(offscreen.width, 64);
  EXPECT_TRUE(Near(PixelFromBottom(offscreen, 32, 32), 1, 0, 0, 0));
  EXPECT_TRUE(Near(PixelFromBottom(offscreen, 2, 62), 0, 1, 0, 0));

  RenderEnvironment black;
  black.skyTop = Color::black();
  renderer.BeginFrame(cam.view(), cam.projection(), black);
  renderer.EndFrame();
  quads.BeginScreen();
  quads.Draw(&target.texture(), {0, 0, float(kWidth), float(kHeight)}, {0, 0, 1, 1}, Color::white());
  quads.End();
  Image screen = CaptureScreen(*device);
  EXPECT_TRUE(Near(PixelFromBottom(screen, kWidth / 2, kHeight / 2), 1, 0, 0, 0));
  EXPECT_TRUE(Near(PixelFromBottom(screen, 3, kHeight - 3), 0, 1, 0, 0));
}

TEST_F(RendererTest, SameFrameRendersToIdenticalPixels) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env = FoggyGradient();
  Material orange({1, 0.5f, 0}, Shading::Flat), blue({0.2f, 0.3f, 1}, Shading::Smooth);
  auto frame = [&] {
    renderer.BeginFrame(cam.view(), cam.projection(), env);
    for (int i = 0; i < 20; ++i) {
      Matrix4x4 m = Matrix4x4::TRS({i * 0.7f - 7, 0.3f * i, 5.0f + i}, Quaternion::Euler(i * 10.f, i * 17.f, 0),
                                   Vector3::one());
      renderer.Submit(i % 2 ? box : sphere, 0, i % 3 ? orange : blue, m);
    }
    renderer.EndFrame();
    return CaptureScreen(*device);
  };
  Image first = frame();
  Image second = frame();
  ImageDiff d = CompareImages(first, second, 0);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.pixelsOver, 0);
}

TEST_F(RendererTest, SubmeshesTexturesAndWideIndexMeshesDrawWithTheirOwnMaterials) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  RenderEnvironment env;
  env.skyTop = Color::black();

  // A box whose camera-facing side (-Z, the last face) is a second submesh.
  MeshData split = MeshPrimitives::Box({2, 2, 2});
  std::vector<uint32_t> all = split.submeshes[0];
  split.submeshes = {{all.begin(), all.end() - 6}, {all.end() - 6, all.end()}};
  Mesh twoParts(std::move(split));
  // 257 x 257 vertices: past what 16-bit indices can address.
  Mesh wide(MeshPrimitives::Plane({4, 4}, 256));
  ASSERT_GT(wide.vertexCount(), 65535);

  // 2x2 texture, top row red | green, bottom row blue | white.
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Texture tex;
  tex.SetRgba(2, 2, px);
  tex.SetFilter(TextureFilter::Nearest);
  Material sides = Unlit({1, 1, 0}), front = Unlit(Color::white()), floor = Unlit({0, 1, 1});
  front.texture = &tex;

  renderer.BeginFrame(cam.view(), cam.projection(), env);
  renderer.Submit(twoParts, 0, sides, At({0, 3, 0}));
  renderer.Submit(twoParts, 1, front, At({0, 3, 0}));
  renderer.Submit(wide, 0, floor, Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(-90, 0, 0), Vector3::one()));
  renderer.EndFrame();
  EXPECT_EQ(renderer.stats().batches, 3);
  EXPECT_EQ(renderer.stats().triangles, 10 + 2 + 2 * 256 * 256);
  Image img = CaptureScreen(*device);
  // The front face shows the texture upright: red at its top-left, white at its bottom-right.
  EXPECT_TRUE(Near(PixelAt(img, cam, {-0.5f, 3.5f, -1}), 1, 0, 0, 0)) << "top-left texel";
  EXPECT_TRUE(Near(PixelAt(img, cam, {0.5f, 3.5f, -1}), 0, 1, 0, 0)) << "top-right texel";
  EXPECT_TRUE(Near(PixelAt(img, cam, {-0.5f, 2.5f, -1}), 0, 0, 1, 0)) << "bottom-left texel";
  EXPECT_TRUE(Near(PixelAt(img, cam, {0.5f, 2.5f, -1}), 1, 1, 1, 0)) << "bottom-right texel";
  // The plane stands up facing the camera, below the box.
  EXPECT_TRUE(Near(PixelAt(img, cam, {0, 0, 0}), 0, 1, 1, 0)) << "wide-index mesh";
}

TEST_F(RendererTest, BadSubmissionsAreIgnoredNotDrawn) {
  Renderer renderer(*device);
  CameraProjection cam = SceneCamera(kWidth, kHeight);
  Material red = Unlit({1, 0, 0});
  renderer.Submit(box, 0, red, At({0, 0, 0}));  // before BeginFrame
  renderer.BeginFrame(cam.view(), cam.projection(), RenderEnvironment{});
  renderer.Submit(box, 1, red, At({0, 0, 0}));  // the box has one submesh
  renderer.Submit(box, -1, red, At({0, 0, 0}));
  renderer.EndFrame();
  EXPECT_EQ(renderer.stats().instances, 0);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
}

}  // namespace
}  // namespace engine::test
