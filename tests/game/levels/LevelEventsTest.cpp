/*
 * Tests how the LevelEvents hub turns reports from many sources into its own events. Each HubWorld
 * writes a JSON scene that wires the hub and the two handlers to fakes, loads it, and subscribes a
 * recorder to the hub. A test then raises events on the fakes, or calls the hub's Fire methods,
 * and compares the recorded names, including their order. Commands that travel the other way, such
 * as switching movement, are checked through the shared call log.
 */
#include <engine/core/World.h>
#include <game/levels/EndReachedRoadHandler.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/StartLevelHandler.h>
#include <gtest/gtest.h>

#include "Fakes.h"
#include "LevelContent.h"
#include "testkit/WorldFixture.h"

using namespace game;
using namespace leveltest;

namespace {

using Strings = std::vector<std::string>;

// The defaults give road movement at the start, a fight at the road's end, and a hub with all its
// optional sources wired.
struct HubScene {
  int startMovementType = 1;
  int endLevelType = 0;
  bool boss = true, money = true, platform = true;
};

// A flag set to false removes just the hub's reference. The boss box, money and platform objects
// are still created, so a test can raise their events and show that an unwired hub does not react.
std::string HubObjects(const HubScene& s) {
  // The part after "@" matches a component's "id" in the children below, not the object's name:
  // "@glormBox" is the container on the object "GlormBox".
  std::string hub = R"({"type":"LevelEvents","fields":{"_glormContainer":"@glormBox","_bossPusher":"@pusher")";
  if (s.boss) hub += R"(,"_bossContainer":"@bossBox")";
  if (s.money) hub += R"(,"_moneyInitializer":"@money")";
  if (s.platform) hub += R"(,"_endPlatform":"@platform")";
  hub += "}}";
  return R"({"name":"Hub","components":[
      {"type":"StartLevelHandler","fields":{"_startMovementType":)" +
         std::to_string(s.startMovementType) +
         R"(,"_movementSwitcher":"@switcher"}},
      {"type":"EndReachedRoadHandler","fields":{"_endLevelType":)" +
         std::to_string(s.endLevelType) + R"(,"_roadMovement":"@mover"}},)" + hub + R"(],
    "children":[
      {"name":"Switcher","components":[{"type":"FakeMovementSwitcher","id":"switcher"}]},
      {"name":"Mover","components":[{"type":"FakeRoadMovement","id":"mover"}]},
      {"name":"GlormBox","components":[{"type":"FakeContainer","id":"glormBox"}]},
      {"name":"BossBox","components":[{"type":"FakeContainer","id":"bossBox"}]},
      {"name":"Pusher","components":[{"type":"FakeBossPusher","id":"pusher"}]},
      {"name":"Money","components":[{"type":"FakeMoneyInitializer","id":"money"}]},
      {"name":"Platform","components":[{"type":"FakeEndPlatform","id":"platform"}]},
      {"name":"Glorm","components":[{"type":"FakeFighter"}]},
      {"name":"Glorm2","components":[{"type":"FakeFighter"}]},
      {"name":"Boss","components":[{"type":"FakeFighter"}]}]})";
}

struct HubWorld {
  testkit::WorldFixture fx;
  Recorder heard;
  LevelEvents* hub = nullptr;

  explicit HubWorld(const HubScene& s = {}) {
    // The log is shared by the whole process, so entries from an earlier world would otherwise
    // show up in this one's comparisons.
    Calls().clear();
    // The file has to exist before the load on the next line asks for the scene by name.
    WriteScene(fx.content(), "Level", HubObjects(s));
    EXPECT_TRUE(fx.world().LoadSceneNow("Level"));
    hub = engine::FindObjectOfType<LevelEvents>();
    // The events in this list share one type, which the braced list needs to deduce a single pair
    // type. SoftSpent and UpgradeTaped carry arguments and are therefore subscribed separately
    // below. Subscribing after the load does not miss MenuShown, which comes with the first ticks.
    for (auto [event, name] : {std::pair{&hub->MenuShown, "MenuShown"},
                               {&hub->LevelStarted, "LevelStarted"},
                               {&hub->FightStarted, "FightStarted"},
                               {&hub->IOPlatformStarted, "IOPlatformStarted"},
                               {&hub->FightEnded, "FightEnded"},
                               {&hub->FightWon, "FightWon"},
                               {&hub->LevelWon, "LevelWon"},
                               {&hub->GlormDied, "GlormDied"},
                               {&hub->GlormRevived, "GlormRevived"},
                               {&hub->LevelLost, "LevelLost"},
                               {&hub->ShowRateUs, "ShowRateUs"}})
      heard.Listen(*event, name);
    // The value is written into the entry, so 120 is recorded as "SoftSpent 120" and a wrong
    // amount fails the comparison.
    hub->SoftSpent.Subscribe([this](int n) { heard.fired.push_back("SoftSpent " + std::to_string(n)); });
    hub->UpgradeTaped.Subscribe([this](const std::string& placement, int level) {
      heard.fired.push_back("UpgradeTaped " + placement + " " + std::to_string(level));
    });
  }
  // Searches by object name because the scene holds three FakeFighters and two FakeContainers, so
  // type alone would not tell them apart. Returns null when no object matches.
  template <class T>
  T* On(const char* object) {
    for (T* c : fx.world().FindObjectsOfType<T>())
      if (c->gameObject()->name() == object) return c;
    return nullptr;
  }
  FakeFighter* Fighter(const char* name) { return On<FakeFighter>(name); }
  FakeContainer* Box(const char* name) { return On<FakeContainer>(name); }
  // Raises everything every source can report, in a fixed order.
  void RaiseEverySource() {
    // This goes through the real handler, which starts a level once. A second call in the same
    // world would add no further LevelStarted.
    engine::FindObjectOfType<StartLevelHandler>()->StartLevel();
    engine::FindObjectOfType<FakeRoadMovement>()->EndReached.Raise();
    Fighter("Glorm")->Stunned.Raise();
    Fighter("Glorm")->Revived.Raise();
    Fighter("Boss")->Stunned.Raise();
    engine::FindObjectOfType<FakeBossPusher>()->BossStopped.Raise();
    engine::FindObjectOfType<FakeEndPlatform>()->Won.Raise();
    engine::FindObjectOfType<FakeMoneyInitializer>()->wallet.SoftSpent.Raise(120);
  }
};

}  // namespace

TEST(LevelEventsTest, MenuShownIsRaisedOnceBeforeTheHubsFirstFrame) {
  HubWorld w;
  // Loading the scene alone raises nothing; the event needs a tick.
  EXPECT_TRUE(w.heard.fired.empty());
  // Three ticks, because a single one could not show that the later frames stay silent.
  w.fx.Tick(3);
  EXPECT_EQ(w.heard.fired, Strings{"MenuShown"});
}

TEST(StartLevelHandlerTest, StartsTheChosenMovementAndTheLevelOnlyOnce) {
  struct Case {
    int movementType;
    const char* movement;
  } cases[] = {{1, "road movement"}, {0, "free movement"}};
  for (auto& c : cases) {
    // A new world for each case gives a cleared log and a handler that has not started yet.
    HubWorld w({.startMovementType = c.movementType});
    auto* start = engine::FindObjectOfType<StartLevelHandler>();
    EXPECT_FALSE(start->isLevelStarted());
    start->StartLevel();
    // The repeated call must leave no trace: one movement entry and one LevelStarted are expected
    // after both.
    start->StartLevel();
    EXPECT_TRUE(start->isLevelStarted());
    EXPECT_EQ(Calls(), Strings{c.movement});
    EXPECT_EQ(w.heard.fired, Strings{"LevelStarted"});
  }
}

TEST(EndReachedRoadHandlerTest, TheRoadsEndStartsAFightWinsABonusOrOpensTheArena) {
  struct Case {
    int endLevelType;
    const char* heard;
    bool bonus;
  } cases[] = {{0, "FightStarted", false}, {1, "FightWon", true}, {2, "IOPlatformStarted", false}};
  for (auto& c : cases) {
    HubWorld w({.endLevelType = c.endLevelType});
    // Read before the road ends, so the bonus flag has to follow from the configured end type and
    // not from the event having happened.
    EXPECT_EQ(engine::FindObjectOfType<EndReachedRoadHandler>()->isEndBonus(), c.bonus);
    engine::FindObjectOfType<FakeRoadMovement>()->EndReached.Raise();
    EXPECT_EQ(w.heard.fired, Strings{c.heard}) << "end type " << c.endLevelType;
  }
}

TEST(LevelEventsTest, FightersBossPushEndPlatformAndWalletReachSubscribersThroughTheHub) {
  HubWorld w;
  // The hub learns about a fighter from its container's announcement, so Init must come before the
  // fighter's events are raised.
  w.Box("GlormBox")->Init(w.Fighter("Glorm"));
  w.Box("BossBox")->Init(w.Fighter("Boss"));
  w.Fighter("Glorm")->Stunned.Raise();
  w.Fighter("Glorm")->Revived.Raise();
  // The second stun after a revive shows that the hub goes on following the same fighter:
  // GlormDied is expected again.
  w.Fighter("Glorm")->Stunned.Raise();
  w.Fighter("Boss")->Stunned.Raise();
  // The boss push and the end platform both lead to FightWon, which is why that name appears twice
  // in a row in the expected list.
  engine::FindObjectOfType<FakeBossPusher>()->BossStopped.Raise();
  engine::FindObjectOfType<FakeEndPlatform>()->Won.Raise();
  engine::FindObjectOfType<FakeMoneyInitializer>()->wallet.SoftSpent.Raise(120);
  w.hub->FireLevelWon();
  w.hub->FireLevelLost();
  w.hub->FireShowRateUs();
  // Shares the SoftSpent event with the wallet, so 7 arrives in the same form as the wallet's 120.
  w.hub->FireNumberSoftSpent(7);
  w.hub->FireUpgradeTaped("force", 3);
  EXPECT_EQ(w.heard.fired,
            (Strings{"GlormDied", "GlormRevived", "GlormDied", "FightEnded", "FightWon", "FightWon", "SoftSpent 120",
                     "LevelWon", "LevelLost", "ShowRateUs", "SoftSpent 7", "UpgradeTaped force 3"}));
}

TEST(LevelEventsTest, ASceneWithoutBossWalletOrPlatformRaisesOnlyWhatItsSourcesReport) {
  HubWorld w({.boss = false, .money = false, .platform = false});
  w.Box("GlormBox")->Init(w.Fighter("Glorm"));
  // The boss box announces its fighter to nobody, since the hub has no reference to that box. The
  // boss's stun therefore gives no FightEnded.
  w.Box("BossBox")->Init(w.Fighter("Boss"));
  // LevelStarted and FightStarted come from the two handlers and the Glorm entries from the
  // container that is still wired. The platform's win and the 120 spent go unheard.
  w.RaiseEverySource();
  // The boss push counts only with a boss container, as on boss levels.
  EXPECT_EQ(w.heard.fired, (Strings{"LevelStarted", "FightStarted", "GlormDied", "GlormRevived"}));
  // Absent optional references count as a normal setup and must not be logged as errors.
  EXPECT_EQ(w.fx.errorCount(), 0);
}

TEST(LevelEventsTest, ADisabledHubHearsNothingAndHearsTheKnownFightersAgainWhenReenabled) {
  HubWorld w;
  w.Box("GlormBox")->Init(w.Fighter("Glorm"));
  w.Box("BossBox")->Init(w.Fighter("Boss"));
  w.hub->SetEnabled(false);
  w.RaiseEverySource();
  // Announced while the hub is disabled, so this fighter is missed and must not take the place of
  // the one known before.
  w.Box("GlormBox")->Init(w.Fighter("Glorm2"));
  EXPECT_TRUE(w.heard.fired.empty());

  w.hub->SetEnabled(true);
  // The hub resumes with the fighters it knew when it was disabled, without a new Init: Glorm
  // gives GlormDied and Boss gives FightEnded.
  w.Fighter("Glorm")->Stunned.Raise();
  w.Fighter("Boss")->Stunned.Raise();
  EXPECT_EQ(w.heard.fired, (Strings{"GlormDied", "FightEnded"}));
}

TEST(LevelEventsTest, ASecondMonsterReplacesTheFirstOne) {
  HubWorld w;
  w.Box("GlormBox")->Init(w.Fighter("Glorm"));
  w.Box("GlormBox")->Init(w.Fighter("Glorm2"));
  // The replaced fighter must no longer be heard. If it were, the list would hold GlormDied twice,
  // once for each stun.
  w.Fighter("Glorm")->Stunned.Raise();
  w.Fighter("Glorm2")->Stunned.Raise();
  EXPECT_EQ(w.heard.fired, Strings{"GlormDied"});
}

TEST(LevelEventsTest, SourcesDestroyedBeforeTheHubLeaveItSafeToDisableAndEnableAgain) {
  HubWorld w;
  w.Box("GlormBox")->Init(w.Fighter("Glorm"));
  // The wallet dies with its initializer; the containers and the fighter go with their objects.
  engine::DestroyImmediate(engine::FindObjectOfType<FakeMoneyInitializer>()->gameObject());
  engine::DestroyImmediate(w.Box("GlormBox")->gameObject());
  engine::DestroyImmediate(w.Box("BossBox")->gameObject());
  engine::DestroyImmediate(w.Fighter("Glorm")->gameObject());
  // Both calls run after the wallet, the containers and the known fighter are gone, so neither
  // dropping nor renewing the subscriptions may depend on those objects.
  w.hub->SetEnabled(false);
  w.hub->SetEnabled(true);
  // The platform is still alive, and one win must give exactly one FightWon: the hub follows it
  // again after the restart, and without a doubled subscription.
  engine::FindObjectOfType<FakeEndPlatform>()->Won.Raise();
  EXPECT_EQ(w.heard.fired, Strings{"FightWon"});
  EXPECT_EQ(w.fx.errorCount(), 0);
}
