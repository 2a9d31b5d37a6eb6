// Each of the twelve road levels the catalogue plays, loaded from the progress a player has when
// they reach it, and played by the bot through the input injector: the scene loads, the
// road spawns in the level's own colours with its coins and barriers clear of the props,
// the label shows the player's level number; on a boss level the monster grows more from
// smashing than from pick-ups and the bot's taps win the fight, on a bonus level the road's
// end wins it.
#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Text.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelNumberText.h>
#include <game/levels/Levels.h>
#include <game/levels/StartScene.h>
#include <game/monster/Reincarnator.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/Style.h>
#include <game/world/Coin.h>
#include <game/world/Explodeable.h>
#include <game/world/Obstacle.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eKit.h"

namespace {

// Plays the catalogue's road levels from tables of expected values. Each row feeds a parameterised
// test that stores matching progress, launches from the start scene, inspects the spawned road
// before the bot moves on, then lets the bot finish and judges its report. The same tables are the
// expected order for the catalogue test, so a change to a row affects both. Progress has to be
// stored before the run starts, because the start scene picks the level from it.
struct LevelCase {
  const char* scene;
  int number;  ///< the level number that plays it (a bonus level comes between each two)
  const char* road;
  const char* style;
};

// The numbers are catalogue positions counted from 1, and arenas use up positions too: BonusLevel3
// is 6 and an arena takes 7, so Level4 is 8. Rows must stay in playing order, as the catalogue
// test indexes them.
const LevelCase Levels[] = {{"Level1", 1, "City1", "Day"},   {"Level2", 3, "Dunes1", "Desert"},
                            {"Level3", 5, "Neon1", "Night"}, {"Level4", 8, "Garden1", "Mint"},
                            {"Level5", 11, "Frost1", "Snow"}, {"Level6", 14, "Dusk1", "Sunset"}};

const game::Style& StyleNamed(const std::string& name) {
  const game::Style* style = engine::Resources::LoadAt<game::Style>("assets/Styles/" + name);
  EXPECT_NE(style, nullptr) << name;
  return *style;
}

/// Every colour the road's renderers draw with.
std::vector<engine::Color> ColoursUnder(const game::Road& road) {
  // A renderer may carry several materials and each one adds its colour; repeats are kept, since
  // the list is only searched.
  std::vector<engine::Color> out;
  for (engine::MeshRenderer* r : road.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const engine::MaterialDesc& m : r->materials()) out.push_back(m.color);
  return out;
}

// The match is exact, so a tint that differs even slightly counts as absent.
bool Has(const std::vector<engine::Color>& colours, engine::Color c) {
  return std::find(colours.begin(), colours.end(), c) != colours.end();
}

/// The start screen's level label as it reads.
std::string LevelLabel() {
  // A missing label or text component gives an empty string, so the caller's comparison fails with
  // a readable message instead of following a null pointer.
  auto* label = engine::FindObjectOfType<game::LevelNumberText>();
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

/// The coins standing inside a prop's box, by name.
std::string CoinsInsideProps(const game::Road& road) {
  // Stays empty when every coin is clear. The caller compares it with an empty string, so a
  // failure prints each offending pair of coin and prop.
  std::string inside;
  const auto coins = road.gameObject()->GetComponentsInChildren<game::Coin>(true);
  for (game::Explodeable* prop : road.gameObject()->GetComponentsInChildren<game::Explodeable>(true)) {
    // A prop without a box has no volume to test against and is passed over.
    auto* box = prop->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    // The coin's disc is 0.32 m in radius.
    const engine::Vector3 half = box->size() * 0.5f + engine::Vector3{0.32f, 0.32f, 0.32f};
    for (game::Coin* coin : coins) {
      // Moving the coin into the prop's own space and taking off the box's centre lets a turned
      // prop be tested with plain per-axis comparisons. For a box 1 wide the limit is 0.5 + 0.32 =
      // 0.82, so a coin 0.8 from the centre is inside and one at 0.9 is clear.
      const engine::Vector3 p = prop->transform()->InverseTransformPoint(coin->transform()->position()) - box->center();
      if (std::fabs(p.x) < half.x && std::fabs(p.y) < half.y && std::fabs(p.z) < half.z)
        inside += " " + coin->gameObject()->name() + " in " + prop->gameObject()->name();
    }
  }
  return inside;
}

// Adds nothing to the base class; it gives the boss-level tests a suite name of their own, to
// which the table of rows is bound at the end.
class ShippedLevel : public testing::TestWithParam<LevelCase> {};

/// A player who has played before and reached the level.
void StoreProgressAt(const LevelCase& level) {
  // Without this flag the launch counts as the first one and wipes the store, and the progress
  // saved next would be lost. The record holds the number and the index from 0, so level 8 is
  // saved as 8 and 7.
  engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
  game::JsonSaveLoad().Save(game::LevelRecord{level.number, level.number - 1});
}

/// The bot's run from the start scene into `level`, with its monster spawned; false on failure.
bool StartedIn(testkit::WorldFixture& fx, game::Autoplay& run, const LevelCase& level) {
  // The order matters: the scene's name is compared only once the monster exists, when the start
  // scene has been left behind.
  return run.Start() && e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 3) &&
         fx.world().activeScene()->name() == level.scene;
}

// The road is inspected right after the monster spawns, while its props are still there to be
// counted and listened to. Only then does the bot play on to the end, and the rest of the checks
// read its report.
TEST_P(ShippedLevel, LoadsWithItsStyledRoadGrowsMostlyBySmashingAndTheBotWinsTheFight) {
  const LevelCase& level = GetParam();
  testkit::WorldFixture fx(true);
  StoreProgressAt(level);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(StartedIn(fx, run, level));

  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  // The spawned road is a copy of its template and carries the suffix, so the name shows which
  // template was used.
  EXPECT_EQ(container->road()->gameObject()->name(), std::string(level.road) + "(Clone)");
  const std::vector<engine::Color> colours = ColoursUnder(*container->road());
  EXPECT_EQ(LevelLabel(), "Level " + std::to_string(level.number));
  EXPECT_EQ(CoinsInsideProps(*container->road()), "");
  const game::Style& own = StyleNamed(level.style);
  EXPECT_TRUE(Has(colours, own.CityColors().BuildingsOuter));
  EXPECT_TRUE(Has(colours, own.CityColors().BuildingsInner));
  // The other five styles' outer building colour must be missing, which shows that the road was
  // painted in this level's style alone. This relies on the styles having different outer colours.
  for (const LevelCase& other : Levels)
    if (std::string(other.style) != level.style) {
      EXPECT_FALSE(Has(colours, StyleNamed(other.style).CityColors().BuildingsOuter)) << other.style;
    }

  std::vector<game::Explodeable*> props = fx.world().FindObjectsOfType<game::Explodeable>();
  EXPECT_GE(props.size(), 20u);
  float fromSmashes = 0;
  int smashed = 0;
  // Declared after the two counters that the handlers capture by reference, so it is destroyed
  // before them. It also keeps the connections in scope for the whole run.
  std::vector<engine::Connection> connections;
  // The handlers must be attached before the run continues, or props smashed early on would be
  // missing from the sum.
  for (game::Explodeable* p : props)
    connections.push_back(p->Exploded.Connect([&](game::Explodeable* e) {
      ++smashed;
      fromSmashes += e->AddingSize();
    }));

  run.Run();
  // The options ask for a single level, so exactly one report is expected.
  ASSERT_EQ(run.reports().size(), 1u);
  const game::LevelReport& r = run.reports().front();
  const auto& events = r.hubEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "FightWon"), events.end()) << testing::PrintToString(events);
  EXPECT_EQ(std::find(events.begin(), events.end(), "GlormDied"), events.end());
  EXPECT_GE(r.seconds, 30);
  EXPECT_LE(r.seconds, 60);
  // The bar rises with what the bot picked up: after 30 pick-ups the smashed props must have added
  // more than 3.0.
  EXPECT_GT(fromSmashes, 0.1f * static_cast<float>(r.pickupsCollected)) << smashed << " props smashed";
  EXPECT_EQ(r.finalStage, 3);
  // Coins along the lanes the bot takes, barriers it steers round.
  EXPECT_GE(r.coinsTotal, 25);
  // At least 70 percent of the coins, in whole numbers to avoid rounding: of 25 coins 18 are
  // enough (180 against 175), while 17 are not (170).
  EXPECT_GE(r.coinsCollected * 10, r.coinsTotal * 7);
  EXPECT_GE(run.level().obstacles().size(), 1u);
  EXPECT_EQ(r.obstaclesHit, 0);
  // Printed whether or not the checks pass, so the margins can be read from a passing run too.
  std::printf("%s: %d of %zu props smashed (+%.2f), pick-ups %d of %d, coins %d of %d, %.1f s, size %.2f\n",
              level.scene, smashed, props.size(), fromSmashes, r.pickupsCollected, r.pickupsTotal, r.coinsCollected,
              r.coinsTotal, r.seconds, r.finalSize);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Row i follows row i of the boss table and has the next number, as 5 is followed by 6; the
// catalogue test depends on this pairing.
const LevelCase BonusLevels[] = {{"BonusLevel1", 2, "City2", "Sunset"},  {"BonusLevel2", 4, "Meadow1", "Mint"},
                                 {"BonusLevel3", 6, "Glacier1", "Snow"},  {"BonusLevel4", 9, "Canyon1", "Desert"},
                                 {"BonusLevel5", 12, "Neon2", "Night"},   {"BonusLevel6", 15, "Candy1", "Candy"}};

// A suite separate from the boss levels', so that each test body runs only over its own table.
class ShippedBonusLevel : public testing::TestWithParam<LevelCase> {};

// Follows the same path as the boss-level test, but a win here must come without any fight.
TEST_P(ShippedBonusLevel, LoadsWithItsOwnStyledRoadAndReachingTheEndWinsIt) {
  const LevelCase& level = GetParam();
  testkit::WorldFixture fx(true);
  StoreProgressAt(level);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(StartedIn(fx, run, level));
  EXPECT_EQ(LevelLabel(), "Level " + std::to_string(level.number) + " - Bonus");

  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  EXPECT_EQ(container->road()->gameObject()->name(), std::string(level.road) + "(Clone)");
  const std::vector<engine::Color> colours = ColoursUnder(*container->road());
  EXPECT_TRUE(Has(colours, StyleNamed(level.style).CityColors().BuildingsOuter));

  run.Run();
  ASSERT_EQ(run.reports().size(), 1u);
  const game::LevelReport& r = run.reports().front();
  const auto& events = r.hubEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "FightWon"), events.end()) << testing::PrintToString(events);
  // A bonus level reports FightWon although no fight ever started, so that event means the level
  // was won, not that there was an opponent.
  EXPECT_EQ(std::find(events.begin(), events.end(), "FightStarted"), events.end());
  EXPECT_TRUE(r.reachedEnd);
  EXPECT_GE(r.seconds, 30);
  EXPECT_LE(r.seconds, 60);
  EXPECT_GE(r.coinsTotal, 20);
  EXPECT_GE(r.coinsCollected * 10, r.coinsTotal * 7);
  EXPECT_GE(run.level().obstacles().size(), 1u);
  EXPECT_EQ(r.obstaclesHit, 0);
  std::printf("%s: pick-ups %d of %d, coins %d of %d, %.1f s, size %.2f\n", level.scene, r.pickupsCollected,
              r.pickupsTotal, r.coinsCollected, r.coinsTotal, r.seconds, r.finalSize);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Walks the catalogue once with two counters, one for arenas and one for road levels, so each kind
// is checked against its own list however the two are interleaved. Twenty entries with eight
// arenas leave twelve road levels, six from each table.
TEST(ShippedLevels, TheCatalogueFollowsEachBossLevelWithItsOwnBonusLevelWithTheArenasBetween) {
  testkit::WorldFixture fx(true);
  const game::Levels* levels = engine::Resources::LoadAt<game::Levels>("assets/Levels");
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->count(), 20);
  const char* arenas[] = {"IO_Level1",         "IO_Level2",    "IO_Level_City", "IO_Level_Military",
                          "IO_Level_Construction", "IO_Level_Factory", "IO_Level_Ship", "IO_Level_Stadium"};
  std::vector<const engine::Template*> roads;
  int roadLevels = 0, arenaLevels = 0, firstArena = -1;
  for (int i = 0; i < levels->count(); ++i) {
    const game::LevelData& entry = levels->GetLevelDataByIndex(i);
    if (entry.category() == game::Category::IO) {
      if (firstArena < 0) firstArena = i;
      EXPECT_EQ(game::StageName(entry.stage()), arenas[arenaLevels++]) << i;
      EXPECT_EQ(entry.boss(), nullptr) << i;
    } else {
      // Counts road levels only; even ones are boss levels and odd ones bonus levels. With n = 5
      // the row is BonusLevels[2], BonusLevel3, and with n = 6 it is Levels[3], Level4.
      const int n = roadLevels++;
      const LevelCase& expected = n % 2 ? BonusLevels[n / 2] : Levels[n / 2];
      EXPECT_EQ(game::StageName(entry.stage()), expected.scene) << i;
      // Uses the position among all entries, arenas included, unlike the row lookup above: Level4
      // is the seventh road level but stands at index 7, so its number is 8.
      EXPECT_EQ(i + 1, expected.number) << expected.scene;
      EXPECT_EQ(entry.category(), n % 2 ? game::Category::Bonus : game::Category::Normal) << i;
      // A boss must be set on every boss level and on no bonus level; the comparison checks both
      // directions at once.
      EXPECT_EQ(entry.boss() == nullptr, n % 2 == 1) << i;
    }
    // Compares template pointers over all entries, arenas as well, so no two entries may share a
    // road.
    EXPECT_EQ(std::find(roads.begin(), roads.end(), entry.road()), roads.end()) << "entry " << i << " repeats a road";
    roads.push_back(entry.road());
  }
  EXPECT_EQ(arenaLevels, 8);
  EXPECT_GE(firstArena, 0);
  EXPECT_LT(firstArena, 10) << "a new player meets an arena within the first ten levels";
}

TEST(ShippedLevels, ARoadOfAnotherStyleSpawnsInTheLevelsColours) {
  // A fresh progress plays the first catalogue entry's road (City1, painted Day) in whatever
  // level scene is loaded: here the Night one.
  testkit::WorldFixture fx(true);
  // Nothing is stored first, so the progress is fresh; only the scene to start in is changed,
  // which sets the road and the scene's style at odds.
  game::AutoplayOptions options = e2e::Options();
  options.startScene = "Level3";
  game::Autoplay run(fx.world(), options);
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 3));
  auto* container = engine::FindObjectOfType<game::RoadContainer>();
  ASSERT_TRUE(container && container->road());
  EXPECT_EQ(container->road()->gameObject()->name(), "City1(Clone)");
  const std::vector<engine::Color> colours = ColoursUnder(*container->road());
  const game::CityColors& night = StyleNamed("Night").CityColors();
  const game::CityColors& day = StyleNamed("Day").CityColors();
  EXPECT_TRUE(Has(colours, night.BuildingsOuter) && Has(colours, night.BuildingsInner));
  // Fails if even one of the two Day colours is left, so a half repainted road does not pass.
  EXPECT_FALSE(Has(colours, day.BuildingsOuter) || Has(colours, day.BuildingsInner));
  EXPECT_EQ(fx.errorCount(), 0);
}

// Cases are named after their scene rather than by number, so a failing level can be recognised
// and filtered by name. The names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevel, testing::ValuesIn(Levels),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.scene); });
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedBonusLevel, testing::ValuesIn(BonusLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.scene); });

}  // namespace
