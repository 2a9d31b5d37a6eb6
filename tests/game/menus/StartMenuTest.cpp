// The level's start screen: what it reveals by the count of paid wins, and the run that
// starts as a finger goes down on it.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/UIInput.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/StartLevelHandler.h>
#include <game/menus/StartMenu.h>
#include <gtest/gtest.h>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace {

// The strings starting with @ point at the id of another entry. Force, Coins and Hand all start
// inactive, so one that is found active later was switched on after loading. Start is anchored
// from [0,0] to [1,1] and so fills the canvas, which lets a press anywhere on the screen land on
// it.
constexpr const char* Scene = R"({"kind":"scene","objects":[
  {"name":"Hub","components":[{"type":"StartLevelHandler","id":"start"},{"type":"LevelEvents","id":"events"}]},
  {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
    {"name":"Start","components":[{"type":"RectTransform","id":"rect","fields":{"_anchorMin":[0,0],"_anchorMax":[1,1]}},
      {"type":"UIImage","fields":{"_color":[1,1,1,0]}},
      {"type":"EmergenceAnimation","fields":{"_panel":"@rect","_hideInStart":false}},
      {"type":"StartMenu","fields":{"_levelEvents":"@events","_startLevelHandler":"@start",
        "_buttonsUpgrade":["@force","@coins"],"_tutorialHand":"@hand"}}],
     "children":[
      {"name":"Force","id":"force","active":false,"components":[{"type":"RectTransform"}]},
      {"name":"Coins","id":"coins","active":false,"components":[{"type":"RectTransform"}]},
      {"name":"Hand","id":"hand","active":false,"components":[{"type":"RectTransform"}]}]}]}]})";

class StartMenuTest : public ::testing::Test {
 protected:
  // The scene is stored under scenes/Level.json because Load asks the world for it by the bare
  // name Level.
  StartMenuTest() {
    engine::Application::SetScreenSize({720, 1280});
    fx.content().Write("scenes/Level.json", Scene);
  }
  // ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. The tick
  // gives the loaded components one frame before anything is checked.
  void Load() {
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    fx.Tick();
  }
  // Reads the object's own flag, not whether its parents are active. The path must name an object
  // in the scene, since the result is used unchecked.
  bool Active(const char* path) { return testkit::Find(fx, path)->activeSelf(); }

  testkit::WorldFixture fx;
};

// The hand belongs to exactly one paid win: at 1 it shows alone, at 2 it gives way to the buttons,
// and 7 stands for any later count. A missing count behaves like 0.
TEST_F(StartMenuTest, PaidWinsRevealTheTutorialHandThenTheUpgradeButtons) {
  struct Case {
    int paidWins;  // -1: never written
    bool buttons, hand;
  };
  for (const Case& c : {Case{-1, false, false}, Case{0, false, false}, Case{1, false, true}, Case{2, true, false},
                        Case{7, true, false}}) {
    SCOPED_TRACE(c.paidWins);
    // Clears the count left by the previous case; without this the order of the cases would
    // matter. The new count is written before Load, so it is in place when the menu starts.
    engine::PlayerPrefs::DeleteAll();
    if (c.paidWins >= 0) engine::PlayerPrefs::SetInt(game::StartMenu::Counter, c.paidWins);
    Load();
    EXPECT_EQ(Active("Canvas/Start/Force"), c.buttons);
    EXPECT_EQ(Active("Canvas/Start/Coins"), c.buttons);
    EXPECT_EQ(Active("Canvas/Start/Hand"), c.hand);
  }
}

TEST_F(StartMenuTest, TheRunStartsAsAPointerGoesDownAndUpgradesReachTheHub) {
  Load();
  auto* start = engine::FindObjectOfType<game::StartLevelHandler>();
  int started = 0;
  engine::FindObjectOfType<game::LevelEvents>()->LevelStarted.Subscribe([&] { ++started; });
  // On the 720 by 1280 screen this is the middle column, well inside the stretched Start
  // rectangle.
  engine::UIInput::PointerDown(0, {360, 400});
  EXPECT_TRUE(start->isLevelStarted()) << "on the press, not the release";
  EXPECT_EQ(started, 1);
  // Lifts pointer 0 again so that it is not left held down for whatever runs next.
  engine::UIInput::PointerUp(0, {360, 400});

  std::string placement;
  int level = 0;
  engine::FindObjectOfType<game::LevelEvents>()->UpgradeTaped.Subscribe([&](const std::string& p, int l) {
    placement = p;
    level = l;
  });
  engine::FindObjectOfType<game::StartMenu>()->UpgradeUp("Force", 3);
  EXPECT_EQ(placement, "Force");
  EXPECT_EQ(level, 3);
}

}  // namespace
