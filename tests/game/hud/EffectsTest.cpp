/*
 * Runs the HUD's moving parts in small canvases built from JSON: coin flights, the pay-out label,
 * confetti, the background fade, and the pulse and spin decorations. Each test owns a HudWorld,
 * loads its scene, then advances time in fixed steps and reads transforms, alphas or particle
 * states at chosen moments. CoinFlight adds a scene shared by three tests, and its pointers are
 * valid only after Start. Bounds taken in mid-animation are wide, so they check progress and not a
 * particular easing.
 */
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/hud/AddMoneyAnimation.h>
#include <game/hud/AddedMoney.h>
#include <game/hud/PulsingAnimation.h>
#include <game/hud/UIBackground.h>
#include <game/hud/WinConfetti.h>

#include <algorithm>

#include "HudFixture.h"

using namespace game;
using hudtest::Canvas;
using hudtest::HudWorld;

namespace {

// Coins start at (100, 200) on the screen and fly to a counter at (600, 1200).
struct CoinFlight : HudWorld {
  // `count` becomes the coins per flight and `wait` switches on the 0.3 s spread before the move.
  // Both ends are anchored to the canvas's corner at (0, 0), so their anchored positions are also
  // the screen positions the tests calculate with.
  void Start(int count, bool wait) {
    Load(R"({"name":"Money","components":[{"type":"MoneyOnLevel","id":"coins"}]},)" +
         Canvas("Hud", R"(
      {"name":"CoinTemplate","active":false,"components":[{"type":"RectTransform","fields":{"_sizeDelta":[40,40]}},
         {"type":"UIImage","id":"coin","fields":{"_sprite":"ui/sprites/coin"}}]},
      {"name":"From","id":"from","components":[{"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,0],"_anchoredPosition":[100,200]}}]},
      {"name":"Counter","id":"to","components":[{"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,0],"_anchoredPosition":[600,1200]}}]})",
                R"(,{"type":"AddMoneyAnimation","fields":{"_coinTemplate":"@coin","_from":"@from","_to":"@to","_count":)" +
                    std::to_string(count) + R"(,"_radius":50,"_duration":0.5,"_toPunchScale":0.2,"_needWaitBeforeMove":)" +
                    (wait ? "true" : "false") + R"(,"_waitDuration":0.3}},{"type":"CoinCollectAnimation","fields":{"_money":"@coins"}})"));
    flight = Get<AddMoneyAnimation>("Hud");
    from = Find("Hud/From")->transform();
    counter = Find("Hud/Counter")->transform();
  }
  /// The coins in flight (the idle copies wait inactive under the start point).
  std::vector<engine::Transform*> Flying() const {
    // The list is a snapshot: a coin that lands later stays in it, so tests call this again after
    // advancing time.
    std::vector<engine::Transform*> out;
    for (int i = 0; i < from->childCount(); ++i)
      if (from->GetChild(i)->gameObject()->activeSelf()) out.push_back(from->GetChild(i));
    return out;
  }
  int Coins() const { return static_cast<int>(Flying().size()); }

  AddMoneyAnimation* flight = nullptr;
  engine::Transform* from = nullptr;
  engine::Transform* counter = nullptr;
};

}  // namespace

TEST(CoinFlight, EveryCoinLandsBouncesTheCounterAndRunsTheCompletion) {
  CoinFlight w;
  w.Start(3, false);
  int completed = 0;
  w.flight->PlayAnimation([&] { ++completed; });
  EXPECT_EQ(w.Coins(), 3);

  // Straight from the start point to the counter: half-way they are on the line between.
  w.fx.RunFor(0.25f, 0.05f);
  const std::vector<engine::Transform*> flying = w.Flying();
  for (size_t i = 0; i < flying.size(); ++i) {
    const engine::Vector3 p = flying[i]->position();
    // The path is 500 wide and 1000 high. A coin at x = 350 gives along = 0.5 and must then be at
    // y = 200 + 500 = 700.
    const float along = (p.x - 100) / 500;
    EXPECT_GT(along, 0.05f);
    EXPECT_LT(along, 0.95f);
    EXPECT_NEAR(p.y, 200 + along * 1000, 1.0f) << "coin " << i;
  }
  // That makes 0.55 s, just past the 0.5 s flight, so the coins are gone while the counter's
  // bounce is still running.
  w.fx.RunFor(0.3f, 0.05f);
  EXPECT_EQ(w.Coins(), 0) << "landed coins are put away";
  EXPECT_GT(w.counter->localScale().x, 1.001f) << "the counter bounces";
  w.fx.RunFor(0.3f, 0.05f);
  EXPECT_EQ(completed, 3) << "once per coin";
  // The bounce must end at exactly the authored scale, or each flight would leave the counter a
  // little larger or smaller.
  EXPECT_FLOAT_EQ(w.counter->localScale().x, 1);
  EXPECT_FLOAT_EQ(w.counter->localScale().y, 1);
}

TEST(CoinFlight, WithTheWaitCoinsSpreadAroundTheStartFirst) {
  CoinFlight w;
  w.Start(6, true);
  w.flight->PlayAnimation();
  // This is the whole _waitDuration, so the coins are seen spread out and not yet on their way.
  w.fx.RunFor(0.3f, 0.05f);
  ASSERT_EQ(w.Coins(), 6);
  float spread = 0;
  const std::vector<engine::Transform*> flying = w.Flying();
  for (size_t i = 0; i < flying.size(); ++i) {
    const engine::Vector3 p = flying[i]->position();
    // Distance from the start point at (100, 200); the limit below allows half a unit over the
    // radius of 50.
    const float d = std::hypot(p.x - 100, p.y - 200);
    EXPECT_LE(d, 50.5f) << "inside the radius";
    spread = std::max(spread, d);
  }
  // At least one coin must have left the centre, because coins that never moved would pass the
  // radius check too.
  EXPECT_GT(spread, 1.0f);
  w.fx.RunFor(1.0f, 0.05f);
  EXPECT_EQ(w.Coins(), 0);
}

TEST(CoinFlight, EveryCoinPickedUpInTheLevelFlies) {
  CoinFlight w;
  w.Start(2, false);
  // Adding money starts a flight through CoinCollectAnimation. The number of coins comes from
  // _count, so a sum of 5 still sends 2.
  w.Get<MoneyOnLevel>("Money")->Add(5);
  EXPECT_EQ(w.Coins(), 2);
  // The first two coins are still in the air, so this flight needs two more copies than _count.
  w.flight->PlayAnimation();
  EXPECT_EQ(w.Coins(), 4) << "a new pick-up does not wait for the last flight";
  w.fx.RunFor(1.0f, 0.05f);
  EXPECT_EQ(w.Coins(), 0);
  // Two flights have bounced the same counter, and it must still come to rest at its own scale.
  EXPECT_FLOAT_EQ(w.counter->localScale().x, 1);
}

TEST(AddedMoney, ShowsThePayOutWithAPlus) {
  HudWorld w;
  w.Load(Canvas("Win", R"({"name":"Sum","components":[{"type":"RectTransform"},{"type":"Text","id":"sum","fields":{"_text":"x"}}]})",
                R"(,{"type":"AddedMoney","fields":{"_multiplyMoneyOnLevelText":"@sum"}})"));
  // The label is authored as "x", so the sum can only have come from Render.
  w.Get<AddedMoney>("Win")->Render(1250);
  EXPECT_EQ(w.Get<engine::Text>("Win/Sum")->text(), "+1250");
}

TEST(WinConfetti, EveryEffectGoesOffOnceInRandomOrderHalfASecondToASecondApart) {
  HudWorld w;
  std::string effects;
  for (int i = 0; i < 3; ++i)
    effects += R"(,{"name":"Burst)" + std::to_string(i) +
               R"(","components":[{"type":"RectTransform"},{"type":"ParticleSystem","fields":{"_playOnAwake":false,"_looping":false,"_duration":0.2}}]})";
  // Each burst was appended with a leading comma; substr(1) drops the first one to keep the array
  // valid JSON.
  w.Load(Canvas("Win", R"({"name":"Confetti","components":[{"type":"RectTransform"},
      {"type":"ParticleSystem","fields":{"_playOnAwake":false,"_looping":false,"_duration":0.2}},{"type":"UIParticles"},{"type":"WinConfetti"}],
      "children":[)" + effects.substr(1) + "]}"));
  auto* confetti = w.Get<WinConfetti>("Win/Confetti");
  ASSERT_EQ(confetti->remaining(), 4) << "itself and its three children";
  std::vector<engine::ParticleSystem*> systems = w.Find("Win/Confetti")->GetComponentsInChildren<engine::ParticleSystem>();

  confetti->PlayConfettiEffect(1.0f);
  // Runs parallel to `systems`; -1 means that the effect has not been seen playing yet.
  std::vector<float> startedAt(systems.size(), -1);
  const float dt = 0.02f;
  // 300 frames are 6 s, while the slowest run starts its last effect at about 1 + 3 * 1 = 4 s. An
  // effect plays for 0.2 s, or ten frames, so looking once a frame cannot miss it.
  for (int frame = 1; frame <= 300; ++frame) {
    w.fx.Tick(1, dt);
    for (size_t i = 0; i < systems.size(); ++i)
      if (startedAt[i] < 0 && systems[i]->isPlaying()) startedAt[i] = static_cast<float>(frame) * dt;
  }
  // The order is random, so only the sorted times matter. An effect that never started keeps its
  // -1, sorts to the front and fails the first check.
  std::sort(startedAt.begin(), startedAt.end());
  EXPECT_GE(startedAt.front(), 1.0f - 1e-3f) << "not before the delay";
  EXPECT_LE(startedAt.front(), 1.0f + 2 * dt);
  for (size_t i = 1; i < startedAt.size(); ++i) {
    // Two frames of slack on either side turn the range of 0.5 to 1 s into 0.46 to 1.04 s.
    EXPECT_GE(startedAt[i] - startedAt[i - 1], 0.5f - 2 * dt) << i;
    EXPECT_LE(startedAt[i] - startedAt[i - 1], 1.0f + 2 * dt) << i;
  }
  EXPECT_EQ(confetti->remaining(), 0);

  // `false` leaves the children out, since every system in the list is stopped by its own call.
  for (engine::ParticleSystem* s : systems) s->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
  confetti->PlayConfettiEffect(0);
  w.fx.RunFor(2.0f, dt);
  for (engine::ParticleSystem* s : systems) EXPECT_FALSE(s->isPlaying()) << "a second call has nothing left to play";
}

TEST(UIBackground, FadesInFromClearToItsAuthoredAlphaOverOneSecond) {
  HudWorld w;
  w.Load(Canvas("Menu", R"({"name":"Dim","components":[{"type":"RectTransform"},{"type":"UIImage","id":"dim","fields":{"_color":[0,0,0,0.7]}}]})",
                R"(,{"type":"UIBackground","fields":{"_background":"@dim"}})"));
  auto* dim = w.Get<engine::UIImage>("Menu/Dim");
  EXPECT_FALSE(w.Find("Menu/Dim")->activeSelf());
  // The alpha is cleared at load, so the view has to remember the authored 0.7 to know where the
  // fade ends.
  EXPECT_FLOAT_EQ(dim->alpha(), 0);
  w.Get<UIBackground>("Menu")->Show();
  EXPECT_TRUE(w.Find("Menu/Dim")->activeSelf());
  w.fx.RunFor(0.5f, 0.05f);
  EXPECT_GT(dim->alpha(), 0.05f);
  EXPECT_LT(dim->alpha(), 0.69f);
  // 1.05 s in total, just past the end of the fade.
  w.fx.RunFor(0.55f, 0.05f);
  EXPECT_FLOAT_EQ(dim->alpha(), 0.7f);
}

TEST(Decorations, PulseSpinAndTheScalerFollowTheScreen) {
  HudWorld w;
  // Set after HudWorld, whose constructor chooses 720x1280, and before Load, so that the scene
  // starts on the taller screen.
  engine::Application::SetScreenSize({1080, 2340});
  w.Load(Canvas("Menu", R"(
      {"name":"Pulse","components":[{"type":"RectTransform"},{"type":"PulsingAnimation","fields":{"_minSize":1.2,"_maxSize":0.8,"_duration":0.5}}]},
      {"name":"Spin","components":[{"type":"RectTransform"},{"type":"TwistAnimation","fields":{"_duration":2}}]})",
                R"(,{"type":"CanvasScaler"},{"type":"CanvasScalerSetup"})"));
  engine::Transform* pulse = w.Find("Menu/Pulse")->transform();
  engine::Transform* spin = w.Find("Menu/Spin")->transform();
  // Both start outside any expected scale, so the first frame replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 60; ++i) {
    w.fx.Tick(1, 0.05f);
    low = std::min(low, pulse->localScale().x);
    high = std::max(high, pulse->localScale().x);
  }
  // An upside-down range pulses at the larger size only (the maximum is raised to it).
  EXPECT_NEAR(low, 1.2f, 1e-4f);
  EXPECT_NEAR(high, 1.2f, 1e-4f);
  // 60 frames of 0.05 s are 3 s, which is 1.5 turns or 540 degrees, read back as 180.
  EXPECT_NEAR(spin->localEulerAngles().z, 180, 5.0f) << "a turn and a half after 3 s of a 2 s spin";

  const engine::Vector2 reference = w.Get<engine::CanvasScaler>("Menu")->referenceResolution();
  EXPECT_EQ(reference, (engine::Vector2{1080, 2340}));
  // The screen size is static and outlives this world, so it goes back to the fixture's usual
  // value.
  engine::Application::SetScreenSize({720, 1280});
}
