// Interface particles drawn offscreen: soft dots on their canvas pixels, faded by their
// canvas group, additive when asked, and covered by the images after them in the hierarchy.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/UIParticles.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/Screenshot.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UISystem.h>
#include <gtest/gtest.h>

#include <memory>

#include "testkit/OffscreenDevice.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

struct UIParticlesRender : ::testing::Test {
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<testkit::WorldFixture> fx;

  void SetUp() override {
    std::string error;
    device = testkit::OpenOffscreen(180, 320, &error);
    if (!device) GTEST_SKIP() << error;
    fx = std::make_unique<testkit::WorldFixture>(true);  // the atlas image with the dot
    UISystem::Current().AttachDevice(device.get());
  }
  void TearDown() override {
    fx.reset();  // the world's textures go while the context is still there
    device.reset();
  }

  // Both anchors sit on the parent's lower-left corner, so sizeDelta is the full size and `at` is
  // the element's centre measured from that corner.
  static RectTransform* Box(const char* name, Transform* parent, Vector2 at, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }

  /// One still 40-pixel particle of `color` centred at `at`.
  static UIParticles* Dot(Transform* parent, Vector2 at, Color color, ParticleBlend blend = ParticleBlend::Alpha) {
    GameObject* go = Box("Dot", parent, at, {40, 40})->gameObject();
    // Both components are in place before the object wakes, so the effect starts with these
    // settings and its drawer already beside it.
    go->SetActive(false);
    ParticleSettings& s = go->AddComponent<ParticleSystem>()->settings();
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 10;
    s.startSize = 40;
    s.startColor = color;
    s.shape.type = ParticleShapeType::None;
    s.bursts = {{0.0f, 1, 1, 0.0f}};
    s.blend = blend;
    auto* ui = go->AddComponent<UIParticles>();
    go->SetActive(true);
    return ui;
  }

  // Turns a height above the bottom edge into an image row: 80 in a 320-pixel-high image is row
  // 239.
  static const uint8_t* At(const Image& img, int x, int yFromBottom) { return img.At(x, img.height - 1 - yFromBottom); }
};

// Siblings draw in hierarchy order, so the order of creation here decides what covers what.
TEST_F(UIParticlesRender, DotsLandOnTheirPixelsFadedByTheirGroupBlendedAsAskedAndUnderLaterImages) {
  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();  // one unit per pixel
  Transform* root = canvas->transform();
  // A black backdrop over the full screen: the brightness read later is then the dot's own
  // contribution.
  Box("Back", root, {90, 160}, {180, 320})->gameObject()->AddComponent<UIImage>()->SetColor(Color::black());
  Dot(root, {45, 80}, {1, 0, 0, 1});
  // The group's element covers the whole canvas, so positions inside it count from the same corner
  // as those under root.
  RectTransform* faded = Box("Faded", root, {90, 160}, {180, 320});
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Dot(faded->transform(), {135, 80}, {0, 1, 0, 1});
  // Green ground for the additive dot: adding keeps both channels high, whereas an opaque
  // alpha-blended centre would have replaced the green.
  Box("Grass", root, {45, 240}, {40, 40})->gameObject()->AddComponent<UIImage>()->SetColor({0, 1, 0, 1});
  Dot(root, {45, 240}, {1, 0, 0, 1}, ParticleBlend::Additive);
  // Additive too: an image drawn after it with that blending left on would turn magenta.
  Dot(root, {90, 240}, {1, 0, 0, 1}, ParticleBlend::Additive);
  Box("Cover", root, {90, 240}, {60, 60})->gameObject()->AddComponent<UIImage>()->SetColor({0, 0, 1, 1});

  // One frame is enough because the bursts at time 0 fire in it.
  fx->Tick();
  Image img = CaptureScreen(*device);
  ASSERT_EQ(img.width, 180);

  const uint8_t* red = At(img, 45, 80);
  EXPECT_GT(red[0], 200) << "the dot's opaque centre";
  EXPECT_LT(red[1], 20);
  // The dot's square reaches 20 pixels from its centre: 17 is inside near the edge, 25 is outside.
  const uint8_t* rim = At(img, 45 + 17, 80);
  EXPECT_LT(rim[0], red[0] - 60) << "soft towards its edge";
  EXPECT_LT(At(img, 45 + 25, 80)[0], 5) << "nothing beyond its square";
  EXPECT_LT(At(img, 45, 80 + 25)[0], 5);

  const uint8_t* green = At(img, 135, 80);
  // Measured against the red dot instead of a fixed 127, since the soft dot's centre need not be
  // at full brightness; over black, half alpha halves the value.
  EXPECT_NEAR(green[1], red[0] / 2, 20) << "half the brightness under a half-alpha group";
  EXPECT_LT(green[0], 20);

  const uint8_t* added = At(img, 45, 240);
  EXPECT_GT(added[0], 200) << "red added onto green";
  EXPECT_GT(added[1], 240);

  const uint8_t* covered = At(img, 90, 240);
  EXPECT_LT(covered[0], 10) << "the image after the effect covers it";
  EXPECT_GT(covered[2], 240);
  EXPECT_EQ(fx->errorCount(), 0);
}

}  // namespace
