// Coins and barriers on the shipped Level1, played through the input injector only: the
// bot's taps and drags collect coins into the level money (every pick-up ticks) and
// steer round the barriers; a finger held in a barrier's lane runs into it.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <engine/ui/TouchPointerBridge.h>
#include <game/fight/Character.h>
#include <game/levels/Game.h>
#include <game/levels/Level.h>
#include <game/monster/Increaser.h>
#include <game/monster/Size.h>
#include <game/road/PartOfRoad.h>
#include <game/road/RoadMovement.h>
#include <game/world/Coin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "E2eKit.h"

namespace {

// Reads the fixture's whole log and counts the lines that hold this exact text, so rewording that
// log message would bring the count down to zero.
int HapticTicks(const testkit::WorldFixture& fx) {
  const auto& lines = fx.logLines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Haptics: feedback Selection") != std::string::npos;
  }));
}

TEST(CoinRun, TheBotsTouchesCollectCoinsIntoTheLevelMoneyAndMissTheBarriers) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));
  run.Step();

  const game::LevelReport r = run.level().Report();
  EXPECT_EQ(r.scene, "Level1");
  // Pinned to the coins placed in the scene: adding or removing one there means changing this
  // number. The floor of 25 below then lets the bot miss up to six.
  EXPECT_EQ(r.coinsTotal, 31);
  std::string missed;
  // Null entries are skipped; each coin left behind is named as parent/coin, so a failure shows
  // where on the road it was.
  for (const auto& c : run.level().coins())
    if (c && !c->IsCollected()) missed += " " + c->transform()->parent()->gameObject()->name() + "/" + c->gameObject()->name();
  EXPECT_GE(r.coinsCollected, 25) << "missed:" << missed;
  EXPECT_EQ(r.levelMoney, r.coinsCollected) << "one coin of level money for each coin, no more";
  // Coins and the other pick-ups write the same log line, so the ticks have to match the sum of
  // both.
  EXPECT_EQ(HapticTicks(fx), r.coinsCollected + r.pickupsCollected)
      << "every pick-up ticks; vibration is on by default";
  EXPECT_EQ(r.obstaclesHit, 0) << "the bot steers round every armed barrier";
  EXPECT_EQ(fx.errorCount(), 0);
}

engine::Vector2 Centre() {
  const auto s = engine::Application::screenSize();
  return {static_cast<float>(s.x) * 0.5f, static_cast<float>(s.y) * 0.5f};
}

TEST(CoinRun, AFingerHeldInABarriersLaneRunsIntoItAndTheLevelCountsTheHit) {
  testkit::WorldFixture fx(true);
  engine::TouchPointerBridge bridge(fx.world());
  game::LevelObserver level;
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  // No bot steps this test, so the observer is updated by hand after each frame; events and state
  // are read through it.
  auto tick = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      fx.Tick(1, e2e::Dt);
      level.Update();
    }
  };
  for (int i = 0; i < 20 && !(level.inLevel() && level.glorm()); ++i) tick(1);
  ASSERT_TRUE(level.inLevel() && level.glorm());
  tick(10);

  std::vector<float> changes;
  // Read before subscribing, because the event hands over the new size and not the change: going
  // from 1.4 to 1.1 is stored as -0.3.
  float last = level.size()->Value();
  auto* increaser = level.glorm()->GetComponent<game::Increaser>();
  increaser->Increased.Subscribe([&](float now) {
    changes.push_back(now - last);
    last = now;
  });

  // A tap starts the run; then the finger goes down and drags 1.5 m to the right (0.012 m a
  // pixel), the lane of the first barrier, and stays there.
  const engine::Vector2 c = Centre();
  // Each press, move and release gets a frame of its own, and the drag uses a different finger id
  // from the tap.
  engine::InputInjector::PressTouch(1, c);
  tick(1);
  engine::InputInjector::ReleaseTouch(1, c);
  tick(2);
  engine::InputInjector::PressTouch(2, c);
  tick(1);
  // 125 pixels at 0.012 m each give the 1.5 m checked below.
  engine::InputInjector::MoveTouch(2, c + engine::Vector2{125, 0});
  tick(1);
  ASSERT_NEAR(level.body()->localPosition().x, 1.5f, 1e-3f);
  // Stops at Part3, when there is no current part, or after 600 frames, so a stuck run cannot hang
  // the test.
  for (int i = 0; i < 20 * 30 && level.mover()->CurrentPart() &&
                  level.mover()->CurrentPart()->gameObject()->name() != "Part3";
       ++i)
    tick(1);
  engine::InputInjector::ReleaseTouch(2, c);
  tick(1);

  ASSERT_NE(level.game()->level(), nullptr);
  EXPECT_EQ(level.game()->level()->numberOfCollisions(), 1);
  // Other size changes may be recorded too, so one drop of 0.3 among them is enough.
  const bool hurt = std::any_of(changes.begin(), changes.end(), [](float d) { return std::fabs(d + 0.3f) < 1e-3f; });
  EXPECT_TRUE(hurt) << "the barrier takes 0.3 of size";
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
