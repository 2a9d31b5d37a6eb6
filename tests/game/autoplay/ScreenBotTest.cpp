// The screen bot presses buttons by tapping the screen, and gives up naming the screen when
// there is nothing to press.
#include <engine/core/World.h>
#include <engine/ui/TouchPointerBridge.h>
#include <game/autoplay/LevelObserver.h>
#include <game/autoplay/ScreenBot.h>
#include <gtest/gtest.h>

#include "ScreenKit.h"
#include "testkit/WorldFixture.h"

using namespace screenkit;

namespace {

constexpr float Dt = 1.0f / 30.0f;

/// Performs the taps and keeps them.
class KeptSink final : public game::ITouchSink {
 public:
  // The touch is kept and then really injected, so that the buttons react to it as to a finger.
  void Apply(const game::TouchAction& a) override {
    actions.push_back(a);
    _injector.Apply(a);
  }
  std::vector<game::TouchAction> actions;

 private:
  game::InjectorSink _injector;
};

// The bridge needs the world and the bot holds on to the sink, so both are declared after what
// they use.
struct ScreenFixture : ::testing::Test {
  ScreenScope screen;
  testkit::WorldFixture fx;
  engine::TouchPointerBridge bridge{fx.world()};
  KeptSink sink;
  game::LevelObserver level;  // no level scene: the bot is on the screens
  game::ScreenBot bot{sink};

  // The bot acts first, so its touches are there when the world ticks, and the observer looks at
  // the result. Calls carry on from each other: 1.5 s and then 1 s leave the bot 2.5 s into the
  // screen.
  void Play(float seconds) {
    for (float t = 0; t < seconds && !bot.stuck(); t += Dt) {
      bot.Step(level, Dt);
      fx.Tick(1, Dt);
      level.Update();
    }
  }
};

TEST_F(ScreenFixture, AnUnknownButtonIsPressedByATapAtItsCentreOnceTheScreenSettled) {
  engine::Transform* canvas = MakeCanvas();
  engine::Button* go = MakeButton("Continue", canvas, 260, 200);
  int clicks = 0;
  const engine::Connection counted = go->clicked().Connect([&] { ++clicks; });
  Play(1.5f);
  EXPECT_EQ(clicks, 0) << "an unknown button waits for a known one first";
  Play(1.0f);
  EXPECT_EQ(clicks, 1);
  ASSERT_GE(sink.actions.size(), 2u);
  // The centre of the 200x100 button at (260, 200): 260 + 100 and 200 + 50.
  EXPECT_EQ(sink.actions[0].position, (engine::Vector2{360, 250}));
  Play(10);
  EXPECT_EQ(clicks, 3) << "one unknown button is pressed a few times at most";
  EXPECT_FALSE(bot.stuck());
}

TEST_F(ScreenFixture, NothingToPressFor20SecondsFailsNamingThePanel) {
  engine::Transform* canvas = MakeCanvas("EndGameCanvas");
  engine::Transform* panel = MakeImage("LoseMenu", canvas, 0, 0, 720, 1280)->transform();
  // The button is there to see but cannot be pressed, so it must not keep the bot waiting beyond
  // the limit.
  MakeButton("Again", panel, 260, 200)->SetInteractable(false);
  Play(19.5f);
  EXPECT_FALSE(bot.stuck());
  Play(1.0f);
  ASSERT_TRUE(bot.stuck());
  // The panel is named, not the canvas it lies on, as that tells which screen the bot was left at.
  EXPECT_NE(bot.failure().find("'LoseMenu'"), std::string::npos) << bot.failure();
  EXPECT_TRUE(sink.actions.empty());
}

}  // namespace
