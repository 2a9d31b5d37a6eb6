// Rivals on the navigation mesh: walking to the nearest building and eating it, the pause
// and the holding back, chasing the monster once the buildings are gone, standing still
// once the monster is down, and an arena whose navigation data is missing or damaged.
#include "ArenaRig.h"

#include <engine/navigation/NavMeshAgent.h>

#include <fstream>

using namespace arenatest;

namespace {

/// Runs frames until `done` or `seconds` have passed; false on the time-out.
template <class P>
bool RunUntil(Arena& a, P done, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) {
    if (done()) return true;
    a.fx.Tick();
  }
  return done();
}

engine::Vector3 At(game::IOBossMovement* r) { return r->transform()->position(); }

}  // namespace

TEST(IOBossMovement, ARivalWalksToTheNearestBuildingAndEatsIt) {
  Arena a;
  // The nearest one is a tower: the rival walks to its foot, not to its middle.
  a.Load({.rivals = {{-8, 8}}, .buildings = {{8, 8}, {-8, 0}}, .heights = {2, 9}});
  a.fx.RunFor(1);
  EXPECT_NEAR(At(a.rival(1)).z, 8, 0.01f) << "idle until the arena starts";
  a.Start();
  EXPECT_EQ(a.rival(1)->Target(), a.building(2));
  ASSERT_TRUE(RunUntil(a, [&] { return a.building(2)->isExploded(); }, 6));
  EXPECT_LT((At(a.rival(1)) - engine::Vector3{-8, 0, 0}).magnitude(), 2.6f) << "ate it standing next to it";
  EXPECT_EQ(a.rival(1)->IOSize()->Value(), 2);
  EXPECT_NEAR(a.rival(1)->transform()->localScale().x, 1.05f, 1e-4f);
  EXPECT_FALSE(a.building(1)->isExploded());
}

TEST(IOBossMovement, EveryRivalAfterAGoneBuildingPausesThenPicksTheNextOne) {
  Arena a;
  // Both are nearest to B1; B2 is the next for both.
  a.Load({.rivals = {{-8, 6}, {-8, -6}}, .buildings = {{-8, 0}, {10, 0}}});
  a.Start();
  ASSERT_EQ(a.rival(1)->Target(), a.building(1));
  ASSERT_EQ(a.rival(2)->Target(), a.building(1));
  ASSERT_TRUE(RunUntil(a, [&] { return a.building(1)->isExploded(); }, 6));
  EXPECT_EQ(a.rival(1)->IOSize()->Value() + a.rival(2)->IOSize()->Value(), 3) << "one of them ate it";
  EXPECT_EQ(a.rival(1)->Target(), nullptr);
  EXPECT_EQ(a.rival(2)->Target(), nullptr);
  a.fx.RunFor(1.9f);
  EXPECT_EQ(a.rival(1)->Target(), nullptr);
  a.fx.RunFor(0.2f);
  EXPECT_EQ(a.rival(1)->Target(), a.building(2));
  EXPECT_EQ(a.rival(2)->Target(), a.building(2));
}

TEST(IOBossMovement, ARivalWellAheadOfTheMonsterWaitsUntilTheMonsterCatchesUp) {
  Arena a;
  a.Load({.rivals = {{-8, 6}}, .buildings = {{-8, 0}, {10, 0}}});
  a.rival(1)->IOSize()->SetValue(6);  // 7 after its building
  a.glormSize()->SetValue(4);
  a.Start();
  ASSERT_TRUE(RunUntil(a, [&] { return a.building(1)->isExploded(); }, 6));
  a.fx.RunFor(4);
  EXPECT_EQ(a.rival(1)->Target(), nullptr) << "7 is not below 4 + 3";
  a.glormSize()->SetValue(5);
  a.fx.Tick(2);
  EXPECT_EQ(a.rival(1)->Target(), a.building(2));
}

TEST(IOBossMovement, WithNoBuildingLeftRivalsChaseTheMonster) {
  Arena a;
  a.Load({.rivals = {{-8, 8}, {8, 8}}, .buildings = {}});
  a.Start();
  a.glorm()->transform()->SetPosition({0, 0, -5});
  a.fx.RunFor(4);
  EXPECT_LT((At(a.rival(1)) - engine::Vector3{0, 0, -5}).magnitude(), 2.0f);
  a.glorm()->transform()->SetPosition({10, 0, -10});
  a.fx.RunFor(4);
  EXPECT_LT((At(a.rival(2)) - engine::Vector3{10, 0, -10}).magnitude(), 2.0f) << "re-aimed as the monster moved";
}

TEST(IOBossMovement, OnceTheMonsterIsDownNoRivalMovesAgain) {
  Arena a;
  a.Load({.rivals = {{-8, 6}, {8, 8}}, .buildings = {{-8, 0}, {10, 0}}});
  a.Start();
  ASSERT_TRUE(RunUntil(a, [&] { return a.building(1)->isExploded(); }, 6));
  a.fx.Tick();
  a.glorm()->TakeDamage(1000);  // knocked out during rival 1's pause
  EXPECT_EQ(a.events.Take(), std::vector<std::string>{"GlormDied"});
  a.fx.RunFor(0.5f);
  const engine::Vector3 one = At(a.rival(1)), two = At(a.rival(2));
  a.fx.RunFor(4);
  EXPECT_EQ(a.rival(1)->Target(), nullptr) << "the pending pause ended without a new target";
  EXPECT_LT((At(a.rival(1)) - one).magnitude(), 0.05f);
  EXPECT_LT((At(a.rival(2)) - two).magnitude(), 0.05f);
}

TEST(IOBossMovement, AnArenaWithoutUsableNavigationDataLoadsWithAnErrorAndItsRivalsStandStill) {
  struct Row {
    const char* what;
    const char* file;  ///< written to content/navmesh/Arena.nav; null: no file
  };
  const Row rows[] = {{"missing", nullptr}, {"damaged", "NAVM\x01garbage that is no mesh"}, {"empty", ""}};
  for (const Row& row : rows) {
    Arena a;
    if (row.file) {
      a.fx.content().Write("navmesh/Arena.nav", "");
      std::ofstream(a.fx.content().path() / "navmesh/Arena.nav", std::ios::binary) << row.file;
    }
    a.Load({.rivals = {{-8, 8}}, .buildings = {{-8, 0}}, .surface = R"({"_data":"navmesh/Arena.nav"})"});
    EXPECT_EQ(a.fx.errorCount(), 1) << row.what;
    bool named = false;
    for (const std::string& line : a.fx.logLines()) named |= line.find("navmesh/Arena.nav") != std::string::npos;
    EXPECT_TRUE(named) << row.what << ": the error names the file";
    a.Start();
    a.fx.RunFor(3);
    EXPECT_LT((At(a.rival(1)) - engine::Vector3{-8, 0, 8}).magnitude(), 0.01f) << row.what;
    EXPECT_FALSE(a.building(1)->isExploded()) << row.what;
    EXPECT_FALSE(a.rival(1)->GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << row.what;
  }
}
