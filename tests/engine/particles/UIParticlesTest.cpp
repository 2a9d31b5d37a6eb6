// Interface particle effects, headless: the quads the canvas would draw, read after the
// interface system's own layout pass.
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/particles/UIParticles.h>
#include <engine/platform/Application.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteAtlas.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UISystem.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// The origin is one corner and the axes are the full edges from it, so half of each leads to the
// middle even when the quad is turned: origin (140, 290) with edges (20, 0) and (0, 20) gives
// (150, 300).
Vector2 Centre(const UIQuad& q) { return q.origin + (q.axisX + q.axisY) * 0.5f; }

struct UIParticlesTest : ::testing::Test {
  // The screen size is global and outlives the test, so it is read here, before SetUp changes it,
  // and put back in TearDown.
  Vector2Int oldScreen = Application::screenSize();
  testkit::WorldFixture fx{true};  // the interface atlas with its dot
  Canvas* canvas = nullptr;

  void SetUp() override {
    Application::SetScreenSize({400, 800});
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { Application::SetScreenSize(oldScreen); }

  /// An element pinned `x, y` canvas units from the parent's lower-left corner, holding a
  /// still effect that bursts `count` particles of 20 units along a 200-unit line on its
  /// local X axis; `configure` shapes it further before it starts.
  ParticleSystem* Effect(Transform* parent, float x, float y, int count,
                         const std::function<void(ParticleSettings&)>& configure = {}) {
    GameObject* go = GameObject::Create("Fx", parent);
    go->SetActive(false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({x, y});
    auto* ps = go->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 1;
    s.startSize = 20;
    s.looping = false;
    s.shape.type = ParticleShapeType::Box;
    // A box with no height or depth is a line: births lie between -100 and 100 on local x.
    s.shape.boxSize = {200, 0, 0};
    s.bursts = {{0.0f, count, 1, 0.0f}};
    // Runs last so that its values win over those above, and before activation so that the effect
    // starts with them.
    if (configure) configure(s);
    go->SetActive(true);
    return ps;
  }
  /// The same, drawn by its own UIParticles.
  UIParticles* Emitter(Transform* parent, float x, float y, int count,
                       const std::function<void(ParticleSettings&)>& configure = {}) {
    return Effect(parent, x, y, count, configure)->gameObject()->AddComponent<UIParticles>();
  }

  // Builds the quads on request from the layout of the latest Tick, so tick after a change before
  // calling this.
  std::vector<UIQuad> Quads(UIParticles* ui) {
    std::vector<UIQuad> out;
    ui->BuildCanvasQuads(out);
    return out;
  }
};

// Checks each quad against its particle, in screen pixels. With scale 0.5, the emitter turned 30
// degrees and the particles 45, the emitter is at (75, 150); a particle at local x 60 lies 30
// pixels along the turned line, at about (101, 165), and its 10-pixel edges are (7.07, 7.07) and
// (-7.07, 7.07).
TEST_F(UIParticlesTest, ABurstDrawsOneScreenFacingQuadPerParticleWhereItIsOnTheCanvas) {
  struct Case {
    float scaleFactor, emitterTurn, particleTurn;
  } cases[] = {{1, 0, 0}, {2, 0, 0}, {1, 90, 0}, {0.5f, 30, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scaleFactor << ", emitter " << c.emitterTurn
                                      << " deg, particles " << c.particleTurn << " deg");
    canvas->SetScaleFactor(c.scaleFactor);
    UIParticles* ui = Emitter(canvas->transform(), 150, 300, 6,
                              [&](ParticleSettings& s) { s.startRotation = c.particleTurn; });
    ui->transform()->SetLocalRotation(Quaternion::Euler(0, 0, c.emitterTurn));
    fx.Tick();

    ParticleSystem* ps = ui->GetComponent<ParticleSystem>();
    std::vector<UIQuad> quads = Quads(ui);
    ASSERT_EQ(ps->particleCount(), 6);
    ASSERT_EQ(quads.size(), 6u);
    const Vector2 emitter{150 * c.scaleFactor, 300 * c.scaleFactor};  // screen pixels
    const float turn = c.emitterTurn * Mathf::Deg2Rad, spin = c.particleTurn * Mathf::Deg2Rad;
    const float side = 20 * c.scaleFactor;
    float spread = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
      // The effect simulates in local space, so the particle's x is its distance along the
      // emitter's own axis in canvas units. The loop relies on quads coming in particle order.
      const float along = ps->particles()[i].position.x * c.scaleFactor;
      spread = std::max(spread, std::fabs(along));
      Vector2 at = Centre(quads[i]);
      EXPECT_NEAR(at.x, emitter.x + along * std::cos(turn), 0.01f);
      EXPECT_NEAR(at.y, emitter.y + along * std::sin(turn), 0.01f);
      // Turned by the particle's own rotation only: the emitter's turn moves, never tilts them.
      EXPECT_NEAR(quads[i].axisX.x, side * std::cos(spin), 0.01f);
      EXPECT_NEAR(quads[i].axisX.y, side * std::sin(spin), 0.01f);
      EXPECT_NEAR(quads[i].axisY.x, -side * std::sin(spin), 0.01f);
      EXPECT_NEAR(quads[i].axisY.y, side * std::cos(spin), 0.01f);
    }
    // If the line collapsed to a point, the position checks would pass for any turn, so at least
    // one particle must lie over 10 units out.
    EXPECT_GT(spread, 10 * c.scaleFactor) << "the particles spread along the line, not all at its centre";
    Destroy(ui->gameObject());
    fx.Tick();
  }
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(UIParticlesTest, LocalParticlesFollowTheirEmitterAndWorldOnesStayWhereTheyWereBorn) {
  UIParticles* local = Emitter(canvas->transform(), 100, 100, 1, [](ParticleSettings& s) {
    // Without a shape the particle is born exactly on the emitter, so its centre can be compared
    // with the anchored position.
    s.shape.type = ParticleShapeType::None;
  });
  UIParticles* world = Emitter(canvas->transform(), 300, 100, 1, [](ParticleSettings& s) {
    s.shape.type = ParticleShapeType::None;
    s.simulationSpace = ParticleSpace::World;
  });
  fx.Tick();
  local->rectTransform()->SetAnchoredPosition({100, 500});
  world->rectTransform()->SetAnchoredPosition({300, 500});
  // Both particles were born at y 100 in the first frame, and their emitters have since moved to
  // 500: the local one must have gone along, the world one stayed.
  fx.Tick();
  ASSERT_EQ(Quads(local).size(), 1u);
  ASSERT_EQ(Quads(world).size(), 1u);
  EXPECT_NEAR(Centre(Quads(local)[0]).y, 500, 0.01f);
  EXPECT_NEAR(Centre(Quads(world)[0]).y, 100, 0.01f);
  EXPECT_NEAR(Centre(Quads(world)[0]).x, 300, 0.01f);
}

TEST_F(UIParticlesTest, ColourFollowsTheParticlesLifeTimesTheGraphicAndTheCanvasGroupsAbove) {
  // Two nested groups at half alpha each, and a graphic at 80 %.
  GameObject* outer = GameObject::Create("Outer", canvas->transform());
  auto* outerRect = outer->AddComponent<RectTransform>();
  // Stretched anchors with no size delta make each group as large as the canvas, so the emitter
  // inside still lies at (200, 400).
  outerRect->SetAnchors({0, 0}, {1, 1});
  outerRect->SetSizeDelta({0, 0});
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = GameObject::Create("Inner", outer->transform());
  auto* innerRect = inner->AddComponent<RectTransform>();
  innerRect->SetAnchors({0, 0}, {1, 1});
  innerRect->SetSizeDelta({0, 0});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

  UIParticles* ui = Emitter(inner->transform(), 200, 400, 4, [](ParticleSettings& s) {
    s.startColor = Color{0, 1, 1, 1};
    s.colorOverLifetime = {{0, Color::white()}, {1, Color{1, 1, 0, 0}}};
  });
  ui->SetColor({1, 1, 1, 0.8f});

  fx.Tick(11, 0.05f);  // born in the first frame, then aged 0.5 s: half their one-second life
  std::vector<UIQuad> quads = Quads(ui);
  ASSERT_EQ(quads.size(), 4u);
  // Halfway, the gradient gives (1, 1, 0.5, 0.5), which times the start colour is (0, 1, 0.5,
  // 0.5). Alpha then becomes 0.5 x 0.5 x 0.5 x 0.8 = 0.1.
  for (const UIQuad& q : quads) {
    EXPECT_NEAR(q.color.r, 0, 1e-4f);
    EXPECT_NEAR(q.color.g, 1, 1e-4f);
    EXPECT_NEAR(q.color.b, 0.5f, 0.01f) << "blue halfway to none";
    EXPECT_NEAR(q.color.a, 0.5f * 0.25f * 0.8f, 0.005f) << "life x groups x graphic";
  }

  // One group is now opaque and the particles are a frame older, at 0.55 s: 0.45 from the gradient
  // x 0.5 x 0.8 = 0.18.
  inner->GetComponent<CanvasGroup>()->SetAlpha(1);
  fx.Tick(1, 0.05f);
  EXPECT_NEAR(Quads(ui)[0].color.a, 0.45f * 0.5f * 0.8f, 0.005f) << "the group's alpha is read at every layout";

  // This brings the age to 1.05 s, past the one-second lifetime.
  fx.RunFor(0.5f, 0.05f);
  EXPECT_EQ(ui->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(Quads(ui).empty()) << "expired particles draw nothing";
}

// A drawer claims the systems below it. Root's gets the effects of 3 and 7 particles, while the 5
// belong to the nested UIParticles on their own object.
TEST_F(UIParticlesTest, DrawsTheSystemsBelowItUnlessANearerDrawerClaimsThemAndKeepsThemOutOfTheWorldPass) {
  GameObject* root = GameObject::Create("Confetti", canvas->transform());
  // The tree is built inactive and woken in one go, so the drawer starts with its systems already
  // there; late is switched off on its own and must still be found.
  root->SetActive(false);
  auto* rootRect = root->AddComponent<RectTransform>();
  rootRect->SetAnchors({0, 0}, {0, 0});
  rootRect->SetAnchoredPosition({200, 400});
  auto* drawer = root->AddComponent<UIParticles>();
  Effect(root->transform(), 0, 0, 3);
  UIParticles* nested = Emitter(root->transform(), 0, 0, 5);
  GameObject* late = Effect(root->transform(), 0, 0, 7)->gameObject();
  late->SetActive(false);
  root->SetActive(true);

  ASSERT_EQ(drawer->systemCount(), 2) << "the first and the inactive third, not the nested drawer's";
  fx.Tick();
  EXPECT_EQ(Quads(drawer).size(), 3u) << "an inactive system draws nothing";
  EXPECT_EQ(Quads(nested).size(), 5u);
  late->SetActive(true);
  fx.Tick();
  EXPECT_EQ(Quads(drawer).size(), 10u) << "activated later, without a refresh";

  auto device = RenderDevice::Create({RenderBackend::Null, 400, 800, "t", false});
  QuadBatch batch(*device);
  CameraProjection cam = CameraProjection::Perspective({0, 0, -10}, Quaternion::identity(), 60, {400, 800}, 0.3f, 100);
  // The 3 + 5 + 7 = 15 particles are alive in the particle world, yet its own draw must show none
  // of them, or they would appear a second time in the 3D pass. A Null device is enough for
  // counting.
  ParticleWorld::Get().Draw(batch, cam.view(), cam.projection());
  EXPECT_EQ(ParticleWorld::Get().particleCount(), 15);
  EXPECT_EQ(ParticleWorld::Get().drawnLastFrame(), 0) << "interface systems stay out of the 3D pass";

  Destroy(late);
  fx.Tick();
  EXPECT_EQ(Quads(drawer).size(), 3u) << "a destroyed system drops out";
  // The destroyed system had index 1. Its slot reads as null, so code that walks the systems by
  // index has to allow for that.
  EXPECT_EQ(drawer->systemAt(1), nullptr);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Coins names a sprite and Sparks does not, which covers both the chosen image and the fallback to
// the atlas dot.
TEST_F(UIParticlesTest, LoadedFromASceneItDrawsItsSpriteOrTheAtlasDotAndLetsTapsThrough) {
  const char* scene = R"({"kind": "scene", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
        {"type": "UIImage"}]},
      {"name": "Coins", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_anchoredPosition": [100, 100]}},
        {"type": "ParticleSystem", "fields": {"_rateOverTime": 0, "_startSpeed": {"min": 0, "max": 0},
          "_startSize": {"min": 30, "max": 30}, "_shape": {"type": 0}, "_bursts": [{"time": 0, "count": 2}]}},
        {"type": "UIParticles", "fields": {"_sprite": "ui/sprites/coin"}}]},
      {"name": "Sparks", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_anchoredPosition": [300, 100]}},
        {"type": "ParticleSystem", "fields": {"_rateOverTime": 0, "_startSpeed": {"min": 0, "max": 0},
          "_startSize": {"min": 30, "max": 30}, "_shape": {"type": 0}, "_bursts": [{"time": 0, "count": 1}]}},
        {"type": "UIParticles"}]}]}]})";
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneText("Confetti", scene, "Confetti.json", &error)) << error;
  fx.Tick();

  Transform* root = fx.world().FindObjectOfType<Canvas>()->transform();
  auto* coins = root->Find("Coins")->GetComponent<UIParticles>();
  auto* sparks = root->Find("Sparks")->GetComponent<UIParticles>();
  // Fatal, since the checks below read through these pointers.
  ASSERT_NE(coins, nullptr);
  ASSERT_NE(sparks, nullptr);
  ASSERT_EQ(Quads(coins).size(), 2u);
  ASSERT_EQ(Quads(sparks).size(), 1u);

  auto* coin = Resources::LoadAt<Sprite>("ui/sprites/coin");
  ASSERT_NE(coin, nullptr);
  // Compares pointers: the scene and this test have to get the same Sprite for the same path.
  ASSERT_EQ(coins->sprite(), coin);
  const Rect coinUv = coin->uv(), sparkUv = Quads(sparks)[0].uv;
  EXPECT_NEAR(Quads(coins)[0].uv.x, coinUv.x, 1e-6f);
  EXPECT_NEAR(Quads(coins)[0].uv.width, coinUv.width, 1e-6f);
  // The atlas's 32-pixel dot, wherever the sheet places it.
  auto* dot = Resources::LoadAt<Sprite>("ui/sprites/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_NEAR(sparkUv.x, dot->uv().x, 1e-6f);
  EXPECT_NEAR(sparkUv.y, dot->uv().y, 1e-6f);
  EXPECT_NEAR(sparkUv.width, dot->uv().width, 1e-6f);
  // The uv is a fraction of the sheet: 32 pixels out of 512 is a width of 0.0625.
  EXPECT_NEAR(dot->uv().width * 512, 32, 1e-3f);

  UIGraphic* back = root->Find("Back")->GetComponent<UIImage>();
  ASSERT_NE(back, nullptr);
  // Back fills the canvas and lies under Coins, so it is hit here only if the particles above it
  // let the tap pass.
  EXPECT_EQ(UISystem::Current().Raycast({100, 100}), back) << "a tap on a coin reaches what lies beneath";
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
