// The road run of the shipped levels: the start press, steering, the parts and branches
// ridden, growth and reincarnation, and the hub event at the road's end.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedRemoteConfig.h>
#include <engine/services/Services.h>
#include <engine/ui/TouchPointerBridge.h>
#include <game/fight/Character.h>
#include <game/levels/StartScene.h>
#include <game/monster/MoveState.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/monster/Size.h>
#include <game/road/RoadMovement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "E2eKit.h"

namespace {

using game::LevelObserver;
using game::SteeringBot;

engine::Vector2 Centre() {
  const auto s = engine::Application::screenSize();
  return {static_cast<float>(s.x) * 0.5f, static_cast<float>(s.y) * 0.5f};
}

/// How many of the start screen's level label and tap hint are on screen (-1: not found).
int StartHintsShown(testkit::WorldFixture& fx) {
  int shown = 0, found = 0;
  for (engine::GameObject* root : fx.world().activeScene()->roots())
    if (root->name() == "GameCanvas")
      for (const char* hint : {"StartMenu/TopPanel", "StartMenu/BottomPanel/StartHint"})
        if (engine::Transform* t = root->transform()->Find(hint)) {
          ++found;
          shown += t->gameObject()->activeInHierarchy() ? 1 : 0;
        }
  return found == 2 ? shown : -1;
}

/// The start scene with nothing played yet, up to the level with its monster spawned.
void EnterLevel(testkit::WorldFixture& fx, LevelObserver& level) {
  ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
  for (int i = 0; i < 10 && !(level.inLevel() && level.glorm()); ++i) {
    fx.Tick(1, e2e::Dt);
    level.Update();
  }
  ASSERT_TRUE(level.inLevel() && level.glorm());
}

// The finger may come down the moment the level shows, before the monster's state machine
// has entered its first state: the monster must still set off with the road.
TEST(RoadRun, APressInTheLevelsFirstFramesStillSetsTheMonsterOff) {
  for (int pressAt = 0; pressAt < 4; ++pressAt) {
    testkit::WorldFixture fx(true);
    engine::TouchPointerBridge bridge(fx.world());
    LevelObserver level;
    ASSERT_TRUE(fx.world().LoadSceneNow("Start"));
    int inLevel = -1;
    for (int frame = 0; frame < 60; ++frame) {
      if (inLevel < 0 && level.inLevel()) inLevel = frame;
      if (inLevel >= 0 && frame == inLevel + pressAt) engine::InputInjector::PressTouch(1, Centre());
      if (inLevel >= 0 && frame == inLevel + pressAt + 1) engine::InputInjector::ReleaseTouch(1, Centre());
      fx.Tick(1, e2e::Dt);
      level.Update();
    }
    ASSERT_TRUE(level.levelStarted()) << "press " << pressAt << " frames into the level";
    ASSERT_NE(level.moveState(), nullptr);
    EXPECT_TRUE(level.moveState()->IsActive())
        << "press " << pressAt << " frames into the level: the monster stayed idle while the road carried it";
    EXPECT_EQ(StartHintsShown(fx), 0) << "press " << pressAt << " frames into the level: the start hints stayed";
  }
}

TEST(RoadRun, APressStartsTheRunAndDragsShiftTheMonsterWithinTheRoad) {
  testkit::WorldFixture fx(true);
  engine::TouchPointerBridge bridge(fx.world());
  LevelObserver level;
  EnterLevel(fx, level);
  auto tick = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      fx.Tick(1, e2e::Dt);
      level.Update();
    }
  };

  tick(15);
  EXPECT_FALSE(level.levelStarted());
  EXPECT_FALSE(level.mover()->enabled());
  EXPECT_EQ(level.mover()->DistanceTraveled(), 0);

  engine::InputInjector::PressTouch(1, Centre());
  tick(1);
  EXPECT_TRUE(level.levelStarted()) << "the run starts as the finger goes down, before it is lifted";
  EXPECT_TRUE(level.Saw("LevelStarted"));
  EXPECT_EQ(StartHintsShown(fx), 0) << "the level label and the tap hint give the screen back to the run";
  engine::InputInjector::ReleaseTouch(1, Centre());
  tick(1);
  tick(30);
  EXPECT_NEAR(level.mover()->DistanceTraveled(), 3.5f, 0.3f);  // a second at the ordinary speed

  // The ordinary part is 6 m wide; the monster's move state keeps its body half a metre inside.
  const game::MoveState* move = level.moveState();
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->roadWidth(), 2.5f);
  engine::Transform* body = level.body();
  const engine::Vector2 c = Centre();
  engine::InputInjector::PressTouch(2, c);
  tick(1);
  engine::InputInjector::MoveTouch(2, c + engine::Vector2{3000, 0});
  tick(1);
  EXPECT_FLOAT_EQ(body->localPosition().x, 2.5f);
  engine::InputInjector::MoveTouch(2, c + engine::Vector2{-3000, 0});
  tick(1);
  EXPECT_FLOAT_EQ(body->localPosition().x, -2.5f);
  // A small drag moves by pixels × the touch sensitivity (0.012 m per pixel).
  engine::InputInjector::MoveTouch(2, c + engine::Vector2{-3000 + 100, 0});
  tick(1);
  EXPECT_NEAR(body->localPosition().x, -1.3f, 1e-4f);
  engine::InputInjector::ReleaseTouch(2, c);
  tick(1);
  EXPECT_EQ(fx.errorCount(), 0);
}

struct BranchCase {
  SteeringBot::BranchChoice choice;
  const char* branch;
  const char* other;
};

// Readable in test names and failure messages (a struct prints as its raw bytes otherwise,
// pointers included, which change from build to build).
void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.branch << " (not " << c.other << ")"; }
std::string ChoiceName(SteeringBot::BranchChoice choice) {
  switch (choice) {
    case SteeringBot::BranchChoice::MostPickups: return "MostPickups";
    case SteeringBot::BranchChoice::Left: return "Left";
    case SteeringBot::BranchChoice::Right: return "Right";
  }
  return "Unknown";
}

class BranchChoice : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchChoice, TheMonsterRidesEveryPartAndTheBranchItSteersInto) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  run.bot().SetBranchChoice(GetParam().choice);
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));

  const game::LevelReport r = run.level().Report();
  EXPECT_EQ(r.road, "City1");
  const std::vector<std::string> parts = {"Part1", "Part2", "Part3", GetParam().branch, "Part5", "Part6", "Part7"};
  EXPECT_EQ(r.partsRidden, parts);
  EXPECT_EQ(run.bot().chosenBranches(), std::vector<std::string>{GetParam().branch});
  EXPECT_EQ(std::count(r.partsRidden.begin(), r.partsRidden.end(), GetParam().other), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}

// The right branch of City1 carries the pick-ups.
INSTANTIATE_TEST_SUITE_P(
    City1, BranchChoice,
    ::testing::Values(BranchCase{SteeringBot::BranchChoice::MostPickups, "Part4Right", "Part4Left"},
                      BranchCase{SteeringBot::BranchChoice::Left, "Part4Left", "Part4Right"},
                      BranchCase{SteeringBot::BranchChoice::Right, "Part4Right", "Part4Left"}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return ChoiceName(info.param.choice); });

TEST(RoadRun, PickUpsGrowTheMonsterIntoItsLaterShapes) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 2));
  game::Reincarnator* reincarnator = run.level().reincarnator();
  game::Shape* first = reincarnator->CurrentShape();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));
  run.Run(static_cast<int>(2 / e2e::Dt) + run.frame());  // the last reincarnation's delay

  const game::LevelReport r = run.level().Report();
  EXPECT_EQ(r.pickupsTotal, 20);
  EXPECT_GE(r.pickupsCollected, 15);
  // Every pick-up gives 0.1 of size, from 1 up to the maximum of 3 (smashed props add to it).
  EXPECT_GE(r.finalSize, std::min(3.0f, 1.0f + 0.1f * static_cast<float>(r.pickupsCollected)) - 1e-3f);
  EXPECT_EQ(r.finalStage, 3);
  game::Shape* now = reincarnator->CurrentShape();
  EXPECT_NE(now, first);
  EXPECT_EQ(now->gameObject()->name(), "Titan");
  EXPECT_TRUE(now->gameObject()->activeSelf());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(fx.errorCount(), 0);
}

struct EndCase {
  int storedLevel;
  const char* scene;
  const char* raised;
  const char* notRaised;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.scene << " (stored level " << c.storedLevel << ", raises " << c.raised << ", not " << c.notRaised << ")";
}

class RoadEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoadEnd, TheRoadsEndRaisesTheHubEventOfItsEndType) {
  testkit::WorldFixture fx(true);
  // A second launch at a stored level: nothing is wiped.
  engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
  game::LevelRecord stored{GetParam().storedLevel, GetParam().storedLevel - 1};
  game::JsonSaveLoad().Save(stored);

  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));
  run.Step();
  const game::LevelReport r = run.level().Report();
  EXPECT_EQ(r.scene, GetParam().scene);
  EXPECT_TRUE(run.level().Saw(GetParam().raised));
  EXPECT_FALSE(run.level().Saw(GetParam().notRaised));
  // The end-of-level canvas reports LevelWon from inside FightWon, so it may come first.
  std::vector<std::string> events = r.hubEvents;
  std::erase(events, "LevelWon");
  const std::vector<std::string> opening(events.begin(), events.begin() + 3);
  EXPECT_EQ(opening, (std::vector<std::string>{"MenuShown", "LevelStarted", GetParam().raised}));
  // About half a minute to three quarters of one at the default speeds.
  EXPECT_GE(r.seconds, 30);
  EXPECT_LE(r.seconds, 45);
  EXPECT_EQ(fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EndTypes, RoadEnd,
                         ::testing::Values(EndCase{1, "Level1", "FightStarted", "FightWon"},
                                           EndCase{2, "BonusLevel1", "FightWon", "FightStarted"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.scene); });

struct CatalogueCase {
  const char* remoteValue;
  const char* road;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.remoteValue << " gives " << c.road; }

class RoadTestCatalogue : public ::testing::TestWithParam<CatalogueCase> {
 protected:
  void TearDown() override { engine::Services::Reset(); }
};

TEST_P(RoadTestCatalogue, TheRemoteValueChoosesTheCatalogueOfTheFirstLevel) {
  testkit::WorldFixture fx(true);
  auto remote = std::make_unique<engine::ScriptedRemoteConfig>();
  remote->SetValue("RoadTest", GetParam().remoteValue);
  remote->MarkReady();
  engine::Services::Install(std::move(remote));

  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));
  const game::LevelReport r = run.level().Report();
  EXPECT_EQ(r.scene, "Level1");
  EXPECT_EQ(r.road, GetParam().road);
  EXPECT_GE(r.seconds, 30);
  EXPECT_LE(r.seconds, 45);
}

INSTANTIATE_TEST_SUITE_P(RemoteValues, RoadTestCatalogue,
                         ::testing::Values(CatalogueCase{"SmoothRoad", "Smooth1"}, CatalogueCase{"smoothroad", "City1"}),
                         [](const ::testing::TestParamInfo<CatalogueCase>& info) {
                           return std::string(info.param.remoteValue) + "To" + info.param.road;
                         });

}  // namespace

