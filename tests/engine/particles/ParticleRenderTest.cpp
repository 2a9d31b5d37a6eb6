// Particles drawn offscreen after the 3D pass: seen where nothing stands in front of them.
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/render/Camera.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Screenshot.h>
#include <gtest/gtest.h>

#include <memory>

#include "testkit/OffscreenDevice.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// A camera 10 m before the origin looking +Z at a red 4 m particle, half of which hides
// behind a green box standing 3 m in front of it.
const char* kScene = R"({"kind": "scene", "objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {
     "_backgroundColor": [0, 0, 0, 1]}}]},
  {"name": "Box", "position": [-1, 0, -3], "components": [{"type": "MeshRenderer", "fields": {
     "_shape": {"kind": "box", "size": [2, 6, 1]}, "_materials": [{"color": [0, 1, 0, 1], "unlit": true}]}}]},
  {"name": "Spark", "components": [{"type": "ParticleSystem", "fields": {
     "_rateOverTime": 0, "_startSpeed": {"min": 0, "max": 0}, "_startSize": {"min": 4, "max": 4},
     "_startColor": {"min": [1, 0, 0, 1], "max": [1, 0, 0, 1]}, "_shape": {"type": 0},
     "_bursts": [{"time": 0, "count": 1}]}}]}]})";

struct ParticleRenderTest : ::testing::Test {
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<testkit::WorldFixture> fx;

  void SetUp() override {
    std::string error;
    device = testkit::OpenOffscreen(180, 320, &error);
    // Skipping here keeps the test body from running, but TearDown still runs; both pointers are
    // then null and reset does nothing.
    if (!device) GTEST_SKIP() << error;
    fx = std::make_unique<testkit::WorldFixture>();
    fx->content().Write("scenes/Spark.json", kScene);
    RenderSystem::Get().AttachDevice(device.get());
  }
  void TearDown() override {
    fx.reset();  // the world before the device it draws on
    device.reset();
  }

  // Image rows count from the top and screen y from the bottom, hence the flip: in a
  // 320-pixel-high image, screen y 100 is row 219. It reads the main camera, so a scene with one
  // has to be loaded first.
  const uint8_t* PixelAt(const Image& img, Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
  }
};

TEST_F(ParticleRenderTest, BillboardsDrawBehindNearerGeometryAndCanBeLeftToAnotherDrawer) {
  ASSERT_TRUE(fx->world().LoadSceneNow("Spark"));
  fx->Tick();
  EXPECT_EQ(ParticleWorld::Get().drawnLastFrame(), 1);
  Image img = CaptureScreen(*device);
  // The box spans x from -2 to 0 with its near face at z = -3.5. Seen from z = -10, the line to x
  // = 0.5 crosses that face's plane at 0.5 x 6.5 / 10 = 0.325, right of the box; the line to x =
  // -0.5 crosses it at -0.325 and hits the box.
  const uint8_t* open = PixelAt(img, {0.5f, 0, 0});
  EXPECT_GT(open[0], 150) << "the particle, right of the box";
  EXPECT_LT(open[1], 30);
  const uint8_t* hidden = PixelAt(img, {-0.5f, 0, 0});
  EXPECT_LT(hidden[0], 30) << "the box hides the particle's left half";
  EXPECT_GT(hidden[1], 200);
  const uint8_t* outside = PixelAt(img, {3, 3, 0});
  EXPECT_LT(outside[0], 10) << "beyond the particle's square";

  // With the world pass switched off for this system and no other drawer present, the pixel that
  // was red must fall back to the black background.
  fx->world().FindObjectOfType<ParticleSystem>()->SetRenderInWorld(false);
  fx->Tick();
  img = CaptureScreen(*device);
  EXPECT_LT(PixelAt(img, {0.5f, 0, 0})[0], 10);
  EXPECT_EQ(fx->errorCount(), 0);
}

}  // namespace
