// The shipped arenas played by the bot through the screen alone, from a player's progress
// that has reached them: the start tap and the arena's own road by touches, the arena by
// the joystick. It eats every rival of the first arena and wins; on the way the
// arena's indicators show every creature's power and keep the leaderboard in order. The
// other arenas it wins for the most part.
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Text.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOIndicatorListView.h>
#include <game/arenahud/IOIndicatorView.h>
#include <game/arenahud/IOSizeListView.h>
#include <game/arenahud/IOSizeView.h>
#include <game/arenahud/IOSortedIndicators.h>
#include <game/autoplay/LevelReport.h>
#include <game/levels/StartScene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "E2eKit.h"

namespace {

/// A player whose next level is the arena `scene` (first time through).
game::AutoplayOptions ReachedArena(const std::string& scene) {
  e2e::SaveProgressAt(e2e::CatalogueIndex([&](const game::LevelData& l) { return game::StageName(l.stage()) == scene; }));
  game::AutoplayOptions o = e2e::Options();
  o.maxLevelSeconds = 240;
  return o;
}

}  // namespace

TEST(ArenaRun, TheBotEatsEveryRivalOfTheFirstArenaWithTheJoystickAndWins) {
  testkit::WorldFixture fx{true};
  game::Autoplay run(fx.world(), ReachedArena("IO_Level1"));
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().inLevel(); }, 5));
  ASSERT_EQ(fx.world().activeScene()->name(), "IO_Level1");
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().arenaStarted(); }, 120)) << "the road leads to the arena";

  // The arena opened: a label over every creature and a row for each on the board.
  run.Step();
  auto* enemies = engine::FindObjectOfType<game::IOEnemyContainer>();
  ASSERT_NE(enemies, nullptr);
  const size_t rivals = enemies->AllEnemies().size();
  EXPECT_GE(rivals, 3u);
  auto* labels = engine::FindObjectOfType<game::IOSizeListView>();
  auto* board = engine::FindObjectOfType<game::IOIndicatorListView>();
  auto* sorter = engine::FindObjectOfType<game::IOSortedIndicators>();
  ASSERT_TRUE(labels && board && sorter) << "the arena scene carries its indicators";
  EXPECT_EQ(labels->Instances().size(), rivals + 1);
  EXPECT_EQ(board->Instances().size(), rivals + 1);
  const game::IOSizeView* own = labels->Instances().back().get();
  EXPECT_TRUE(own->IOSize()->IsPlayer());
  EXPECT_EQ(own->GetComponentInChildren<engine::Text>()->text().rfind("POWER ", 0), 0u);

  // The board follows the counters: after any sort its top row holds the highest one.
  int sorts = 0, topWrong = 0;
  engine::Connection watch = sorter->SortChanged.Connect([&] {
    ++sorts;
    int best = 0;
    for (const auto& row : board->Instances()) best = std::max(best, row->Value());
    if (!sorter->TopSize() || sorter->TopSize()->Value() != best) ++topWrong;
  });

  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().over(); }, 240))
      << "the arena comes to an end: " << run.failure() << "\n" << game::FormatReports({run.level().Report()});
  const game::LevelReport r = run.level().Report();
  EXPECT_TRUE(r.won) << game::FormatReports({r});
  EXPECT_EQ(r.deaths, 0) << game::FormatReports({r});
  EXPECT_EQ(r.rivalsTotal, static_cast<int>(rivals));
  EXPECT_EQ(r.rivalsEaten, r.rivalsTotal) << "every rival eaten";
  EXPECT_GT(sorts, 0);
  EXPECT_EQ(topWrong, 0);
}

TEST(ArenaRun, TheBotWinsMostOfTheOtherArenas) {
  const char* arenas[] = {"IO_Level2",        "IO_Level_City", "IO_Level_Military", "IO_Level_Construction",
                          "IO_Level_Factory", "IO_Level_Ship", "IO_Level_Stadium"};
  int won = 0;
  std::string lost;
  for (const std::string scene : arenas) {
    testkit::WorldFixture fx{true};
    game::Autoplay run(fx.world(), ReachedArena(scene));
    ASSERT_TRUE(run.Start()) << scene;
    ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().inLevel(); }, 5));
    ASSERT_EQ(fx.world().activeScene()->name(), scene);
    e2e::StepUntil(run, [&] { return run.level().over(); }, 300);
    const game::LevelReport r = run.level().Report();
    if (r.won && r.rivalsEaten == r.rivalsTotal && r.rivalsTotal > 0) ++won;
    else lost += game::FormatReports({r});
  }
  EXPECT_GE(won, 5) << lost;
}
