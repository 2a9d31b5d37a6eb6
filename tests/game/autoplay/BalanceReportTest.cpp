// The balancing report adds a level's tries up and writes what the plots read.
#include <game/autoplay/BalanceReport.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "testkit/WorldFixture.h"

namespace {

// Builds the report of a try that the run walked out of, since left is true; a case for a run that
// ended inside the level has to clear it afterwards. Whatever is not set here, such as coins,
// wallet, upgrades and arena figures, keeps the defaults of LevelReport.
game::LevelReport Try(int number, bool won, float seconds, int deaths, int revives) {
  game::LevelReport r;
  r.levelNumber = number;
  r.scene = "Level" + std::to_string(number);
  r.category = "Normal";
  r.won = won;
  r.playSeconds = seconds;
  r.deaths = deaths;
  r.revives = revives;
  r.left = true;
  return r;
}

TEST(BalanceReport, TriesAtOneLevelAddUpAndTheWonTryGivesItsCoins) {
  game::LevelReport first = Try(1, true, 40, 0, 0);
  first.coinsAtWin = 12;
  first.walletAfter = 60;
  game::LevelReport lost = Try(2, false, 10, 2, 1);
  lost.upgradesBought = 1;
  lost.spentOnUpgrades = 60;
  lost.coinsAtWin = 99;  // never paid: the level was lost
  lost.walletAfter = 0;
  game::LevelReport again = Try(2, true, 30, 0, 0);
  again.coinsAtWin = 20;
  again.multiplier = 3;
  again.doubled = true;
  again.walletAfter = 180;
  again.forceUpgrades = 2;
  game::LevelReport givenUp = Try(3, false, 5, 1, 0);
  givenUp.left = false;  // the run gave up inside it

  // The two tries at level 2 fold into one entry, so four reports give three levels and levels[1]
  // is level 2.
  const auto levels = game::Balance({first, lost, again, givenUp});
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1].number, 2);
  EXPECT_EQ(levels[1].tries, 2);
  // Time adds up over both tries, 10 s lost plus 30 s won. Deaths and revives add up too, and here
  // all of them come from the lost try.
  EXPECT_FLOAT_EQ(levels[1].seconds, 40);
  EXPECT_EQ(levels[1].deaths, 2);
  EXPECT_EQ(levels[1].revives, 1);
  // Neither 99 nor 99 + 20: the coins of a lost try must not leak into the sum.
  EXPECT_EQ(levels[1].coins, 20);
  EXPECT_EQ(levels[1].multiplier, 3);
  EXPECT_TRUE(levels[1].doubled);
  EXPECT_EQ(levels[1].walletAfter, 180);
  EXPECT_EQ(levels[1].forceUpgrades, 2);
  // Spending counts even when the try was lost: the 60 was spent in the first try at level 2, not
  // in the won one.
  EXPECT_EQ(levels[1].spentOnUpgrades, 60);
  EXPECT_FALSE(levels[2].won);

  testkit::TempDir dir;
  game::BalanceRun run;
  run.levelsAsked = 3;
  run.failure = "stuck";
  std::string error;
  // Nothing here makes the report folder inside the temporary one, so the writer has to create it
  // itself.
  ASSERT_TRUE(game::WriteBalanceReport(dir.str() + "/report", {first, lost, again, givenUp}, run, &error)) << error;
  std::ifstream in(dir.str() + "/report/report.json");
  const nlohmann::json doc = nlohmann::json::parse(in);
  // Levels 1 and 2 were won in the end; level 3 was given up, so it is listed but not counted.
  EXPECT_EQ(doc["levelsWon"], 2);
  EXPECT_EQ(doc["failure"], "stuck");
  ASSERT_EQ(doc["levels"].size(), 3u);
  EXPECT_EQ(doc["levels"][1]["walletAfter"], 180);
  EXPECT_EQ(doc["levels"][1]["time"], 40.0);
  std::ifstream dat(dir.str() + "/report/report.dat");
  std::string line;
  std::getline(dat, line);
  // The first line is already level 1, with no header row. Comparing the whole line pins the tabs,
  // the number of columns and their order: coins 12 and wallet 60 follow the level number, and the
  // 40 seconds stand sixth, written without decimals.
  EXPECT_EQ(line, "1\t12\t60\t1\t1\t40\t0\t0\t0\t0\t0\t0");
  EXPECT_TRUE(std::ifstream(dir.str() + "/report/plots.gp").good());
}

}  // namespace

namespace {

TEST(BalanceReport, AnArenaLevelReportsTheRivalsItsLastTryAte) {
  game::LevelReport died = Try(4, false, 20, 1, 0);
  died.category = "IO";
  died.rivalsTotal = 4;
  died.rivalsEaten = 1;
  died.arenaPower = 6;
  game::LevelReport won = Try(4, true, 50, 0, 0);
  won.category = "IO";
  won.rivalsTotal = 4;
  won.rivalsEaten = 4;
  won.arenaPower = 23;
  // Level 3 goes in first as the road level to compare with, which puts the two tries at level 4
  // together at index 1.
  const auto levels = game::Balance({Try(3, true, 30, 0, 0), died, won});
  const nlohmann::json doc = nlohmann::json::parse(game::BalanceJson(levels, {}));
  EXPECT_FALSE(doc["levels"][0].contains("arena")) << "a road level has no arena entry";
  // The arena figures are those of the won try, not a sum: eaten is 4, not 1 + 4. The deaths
  // checked next still add up over both tries.
  EXPECT_EQ(doc["levels"][1]["arena"], (nlohmann::json{{"rivals", 4}, {"eaten", 4}, {"power", 23}}));
  EXPECT_EQ(doc["levels"][1]["deaths"], 1);
  EXPECT_NE(game::FormatReports({won}).find("rivals eaten 4/4, power 23"), std::string::npos);
}

}  // namespace
