// The level canvas follows the hub: start menu, run panel, fight panel and the prompt to
// finish the boss, through a knock-out and a revive.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <game/levels/FightContracts.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/StartLevelHandler.h>
#include <game/menus/BaseMenu.h>
#include <gtest/gtest.h>

#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace {

// A fighter in its container: announces itself when told and is knocked out when told.
class StubFighter final : public engine::Component, public game::IFighter, public game::IFighterContainer {
  ENGINE_TYPE(StubFighter)
 public:
  testkit::TestEvent<> Stunned, Revived, FinishAttacked;
  engine::EventSink<>& stunned() override { return Stunned; }
  engine::EventSink<>& revived() override { return Revived; }
  engine::EventSink<>& finishAttacked() override { return FinishAttacked; }
  // The stored handler is what Spawn calls later; the tests get the monster and the boss from two
  // instances of this class, each with its own handler.
  engine::Connection SubscribeCharacterInitialized(std::function<void(game::IFighter*)> handler) override {
    _announce = std::move(handler);
    return {};
  }
  void Spawn() {
    if (_announce) _announce(this);
  }

 private:
  std::function<void(game::IFighter*)> _announce;
};

// The fight panel: closing only hides it, and the prompt stands beside it.
class StubFightMenu final : public game::BaseMenu, public game::IFinishHimPrompt {
  ENGINE_TYPE(StubFightMenu)
 public:
  // Stands for the prompt's visibility, so a test can read it without any object to look up.
  bool prompt = false;
  void ShowFinishHim() override { prompt = true; }
  void HideFinishHim() override { prompt = false; }
};

ENGINE_REGISTER_COMPONENT(StubFighter)
ENGINE_REGISTER_COMPONENT(StubFightMenu)

std::string Panel(const std::string& name, const std::string& type, const std::string& id, bool hideInStart) {
  // Each panel needs two ids, one for its rect and one for its menu. For "run" the rect becomes
  // "runr", used by the animation, and the menu stays "run", which the canvas refers to as "@run".
  return R"({"name":")" + name + R"(","components":[{"type":"RectTransform","id":")" + id + R"(r"},
    {"type":"EmergenceAnimation","fields":{"_panel":"@)" + id + R"(r","_duration":0.2,"_hideInStart":)" +
         (hideInStart ? "true" : "false") + R"(}},{"type":")" + type + R"(","id":")" + id + R"("}]})";
}

class GameCanvasTest : public ::testing::Test {
 protected:
  GameCanvasTest() {
    // Set before the scene loads, since the panels slide relative to the screen's size.
    engine::Application::SetScreenSize({720, 1280});
    fx.content().Write("scenes/Level.json",
                       R"({"kind":"scene","objects":[
      {"name":"Glorm","components":[{"type":"StubFighter","id":"glorm"}]},
      {"name":"Boss","components":[{"type":"StubFighter","id":"boss"}]},
      {"name":"Hub","components":[{"type":"StartLevelHandler"},
        {"type":"LevelEvents","id":"events","fields":{"_glormContainer":"@glorm","_bossContainer":"@boss"}}]},
      {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"},
        {"type":"GameCanvas","fields":{"_level":"@events","_startMenu":"@start","_runMenu":"@run","_fightMenu":"@fight"}}],
       "children":[)" + Panel("Start", "StartMenu", "start", false) +
                           "," + Panel("Run", "BaseMenu", "run", true) + "," + Panel("Fight", "StubFightMenu", "fight", true) +
                           "]}]}");
    std::string error;
    EXPECT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    fx.Tick();
    glorm = testkit::Get<StubFighter>(fx, "Glorm");
    boss = testkit::Get<StubFighter>(fx, "Boss");
    // Spawn is silent without a subscriber, so both fighters are announced only after the load and
    // one frame; otherwise the hub would not know them and later knock-outs would go unheard.
    glorm->Spawn();
    boss->Spawn();
    fight = testkit::Get<StubFightMenu>(fx, "Canvas/Fight");
  }
  // Reads the panel's own flag, which is the one its slide switches, and ignores its parents.
  bool Active(const char* path) { return testkit::Find(fx, path)->activeSelf(); }
  // Longer than the 0.2 s slide, so a closing panel has finished and been deactivated.
  void Slide() { fx.RunFor(0.3f, 0.05f); }

  testkit::WorldFixture fx;
  StubFighter* glorm = nullptr;
  StubFighter* boss = nullptr;
  StubFightMenu* fight = nullptr;
};

// Only the start panel is built with `_hideInStart` false, so it alone is open before the level
// starts.
TEST_F(GameCanvasTest, TheStartGivesWayToTheRunPanel) {
  EXPECT_TRUE(Active("Canvas/Start"));
  EXPECT_FALSE(Active("Canvas/Run"));
  engine::FindObjectOfType<game::StartLevelHandler>()->StartLevel();
  Slide();
  EXPECT_FALSE(Active("Canvas/Start")) << "slid out and deactivated";
  EXPECT_TRUE(Active("Canvas/Run"));
}

TEST_F(GameCanvasTest, AKnockedOutBossPromptsTheFinishAndAReviveOpensTheFightPanelAgain) {
  engine::FindObjectOfType<game::StartLevelHandler>()->StartLevel();
  Slide();
  // The boss's knock-out brings up the prompt and the monster's takes it away, each within the
  // event itself, as no frame runs before the checks.
  boss->Stunned.Raise();
  EXPECT_TRUE(fight->prompt);

  glorm->Stunned.Raise();
  EXPECT_FALSE(fight->prompt) << "the level is over for now";
  // Checked before Slide, so the run panel must be inactive at once and not only after 0.2 s.
  EXPECT_FALSE(Active("Canvas/Run"));
  Slide();
  // The fight panel had not been opened in this test, so the revive has to open it itself and not
  // merely bring back the panel that was showing.
  glorm->Revived.Raise();
  Slide();
  EXPECT_TRUE(Active("Canvas/Fight")) << "a revive after a knock-out on the road opens the fight panel";
}

}  // namespace
