/*
 * Tests catalogue choice, level progress and the data of single levels against JSON content
 * written for each test. LevelInitializer picks one of two catalogues from a remote value and
 * hands out a shared Level. That Level pairs a number counted from 1 with an index counted from 0
 * into the catalogue, and goes to and from PlayerPrefs through JsonSaveLoad. Remote values are set
 * before the scene is loaded, because a choice once made does not change.
 */
#include <engine/core/Resources.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedRemoteConfig.h>
#include <engine/services/Services.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/Level.h>
#include <game/levels/LevelCreator.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/Levels.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "Fakes.h"
#include "LevelContent.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;
using namespace leveltest;

namespace {

// Six entries on six stages, as many live catalogues have; the alternative has two.
struct CatalogueWorld {
  testkit::WorldFixture fx;
  // Without the alternative, the "_abLevels" field is left out of the scene, though the AbLevels
  // asset is still written.
  explicit CatalogueWorld(bool withAlternative = true) {
    std::vector<std::string> entries;
    // Each stage equals its position in the catalogue, which lets tests compare a level's stage
    // directly with its index.
    for (int stage = 0; stage < 6; ++stage) entries.push_back(Entry(stage));
    WriteCatalogue(fx.content(), "Levels", entries);
    // Stages 6 and 12 do not occur in the main catalogue, so a stage also tells which catalogue a
    // level came from.
    WriteCatalogue(fx.content(), "AbLevels", {Entry(6), Entry(12)});
    WriteScene(
        fx.content(), "Main",
        std::string(R"({"name":"Flow","components":[{"type":"LevelInitializer","fields":{"_levels":"assets/Levels")") +
            (withAlternative ? R"(,"_abLevels":"assets/AbLevels")" : "") + "}}]}");
  }
  // Services are global and would outlast this world, so the scripted remote configuration is
  // removed before the next test.
  ~CatalogueWorld() { engine::Services::Reset(); }
  // Services owns the installed object. The reference is for scripting values and must not be used
  // after the reset in the destructor.
  engine::ScriptedRemoteConfig& Remote() {
    return engine::Services::Install(std::make_unique<engine::ScriptedRemoteConfig>());
  }
  LevelInitializer* Load() {
    EXPECT_TRUE(fx.world().LoadSceneNow("Main"));
    return engine::FindObjectOfType<LevelInitializer>();
  }
  const Levels* Catalogue(const char* name = "assets/Levels") { return engine::Resources::LoadAt<Levels>(name); }
};

}  // namespace

TEST(LevelInitializerTest, TheRemoteValueSmoothRoadAloneChoosesTheAlternativeCatalogueForGood) {
  // The match is exact and case-sensitive: "smoothroad" keeps the default catalogue, as do an
  // empty value and no value at all.
  struct Case {
    std::optional<std::string> remote;
    const char* expected;
  } cases[] = {
      {std::nullopt, "assets/Levels"}, {"SmoothRoad", "assets/AbLevels"}, {"smoothroad", "assets/Levels"},
      {"", "assets/Levels"},           {"DefaultRoad", "assets/Levels"},
  };
  for (auto& c : cases) {
    CatalogueWorld w;
    auto& remote = w.Remote();
    if (c.remote) remote.SetValue("RoadTest", *c.remote);
    LevelInitializer* init = w.Load();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->levels()->assetPath(), c.expected) << c.remote.value_or("(none)");
    // Flips the remote value to one that would select the other catalogue: "SmoothRoad" becomes
    // "DefaultRoad" and anything else, including no value, becomes "SmoothRoad". A choice made
    // anew on each read would then fail the next check.
    remote.SetValue("RoadTest", c.remote == "SmoothRoad" ? "DefaultRoad" : "SmoothRoad");
    EXPECT_EQ(init->levels()->assetPath(), c.expected) << "the choice is kept for the component's life";
  }
}

TEST(LevelInitializerTest, AnUnsetAlternativeCatalogueFallsBackToTheDefaultOne) {
  CatalogueWorld w(false);
  w.Remote().SetValue("RoadTest", "SmoothRoad");
  LevelInitializer* init = w.Load();
  EXPECT_EQ(init->levels()->assetPath(), "assets/Levels");
  // The default catalogue begins with stage 0, which is Level1, while the alternative would have
  // begun with stage 6.
  EXPECT_EQ(init->Initialize()->data().stage(), Stage::Level1);
  EXPECT_EQ(w.fx.errorCount(), 0);
}

TEST(LevelInitializerTest, InitializeLoadsOnceAndReinitializeReplacesTheProgress) {
  CatalogueWorld w;
  LevelInitializer* init = w.Load();
  // Set to a value other than 60 after the scene is loaded, so that the check below proves the
  // rate was changed by what follows.
  engine::Time::SetTargetFrameRate(30);
  std::shared_ptr<Level> first = init->Initialize();
  EXPECT_EQ(first->number(), 1);
  EXPECT_EQ(first->index(), 0);
  EXPECT_EQ(first->data().stage(), Stage::Level1);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  // Changes the stored progress behind the initializer's back. The next call must still return the
  // first object at level 1, and the record is picked up after Reinitialize.
  JsonSaveLoad().Save(LevelRecord{4, 3});
  EXPECT_EQ(init->Initialize(), first) << "a second call reloads nothing";
  EXPECT_EQ(first->number(), 1);

  init->Reinitialize();
  std::shared_ptr<Level> second = init->Initialize();
  // A new object is made instead of changing the old one in place, so code still holding the first
  // pointer sees its level unchanged.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->number(), 4);
  EXPECT_EQ(second->index(), 3);
  EXPECT_EQ(first->number(), 1) << "an old holder keeps a valid object";
}

TEST(LevelTest, LoadTakesTheStoredProgressAndResetsAnIndexOutsideTheCatalogue) {
  // An index outside 0 to 5 becomes 0 while the number stays: 8 with index 6 loads as 8 and 0,
  // although counting through the catalogue would give 1. A number below 1 resets both values,
  // even when the stored index is valid.
  struct Case {
    const char* stored;
    int number, index;
  } cases[] = {
      {nullptr, 1, 0},
      {R"({"_number":14,"_index":1})", 14, 1},
      {R"({"_number":8,"_index":7})", 8, 0},
      {R"({"_number":8,"_index":6})", 8, 0},
      {R"({"_number":3,"_index":-2})", 3, 0},
      {R"({"_number":0,"_index":1})", 1, 0},
      {R"({"_number":-4,"_index":1})", 1, 0},
  };
  for (auto& c : cases) {
    CatalogueWorld w;
    if (c.stored) PlayerPrefs::SetString(JsonSaveLoad::SavedLevelKey, c.stored);
    Level level(w.Catalogue());
    JsonSaveLoad store;
    level.Load(store);
    EXPECT_EQ(level.number(), c.number) << (c.stored ? c.stored : "nothing stored");
    EXPECT_EQ(level.index(), c.index) << (c.stored ? c.stored : "nothing stored");
    // Whatever was stored, the index must end up inside the catalogue, so reading the data cannot
    // fail.
    EXPECT_NO_THROW(level.data());
  }
}

TEST(LevelTest, LevelNumbersCycleThroughTheCatalogueForEver) {
  CatalogueWorld w;
  Level level(w.Catalogue());
  // The index is the remainder of number minus 1 divided by the six entries: level 7 gives 6 % 6 =
  // 0, and level 100 gives 99 % 6 = 3.
  const std::pair<int, int> numberToIndex[] = {{1, 0}, {5, 4}, {6, 5}, {7, 0}, {12, 5}, {13, 0}, {100, 3}};
  for (auto [number, index] : numberToIndex) {
    level.SetIndexBy(number);
    EXPECT_EQ(level.number(), number);
    EXPECT_EQ(level.index(), index) << "level " << number;
    EXPECT_EQ(level.data().stage(), static_cast<Stage>(index));
  }

  // Starting from level 4 makes a partial change visible: a rejected number must leave both number
  // 4 and index 3 in place.
  level.SetIndexBy(4);
  for (int bad : {0, -1}) {
    try {
      level.SetIndexBy(bad);
      ADD_FAILURE() << "no failure for " << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "levelNumber");
    }
    EXPECT_EQ(level.number(), 4);
    EXPECT_EQ(level.index(), 3);
  }

  // Next gives what the scene flow gets from SetIndexBy(number + 1), across the wrap.
  Level stepped(w.Catalogue()), jumped(w.Catalogue());
  // Thirteen steps lead from level 1 to level 14 and so cross the wrap twice, at levels 7 and 13.
  for (int i = 0; i < 13; ++i) {
    stepped.Next();
    jumped.SetIndexBy(jumped.number() + 1);
    EXPECT_EQ(stepped.number(), jumped.number());
    EXPECT_EQ(stepped.index(), jumped.index()) << "at level " << jumped.number();
  }
}

TEST(LevelTest, PerLevelCountersAreNeverStored) {
  CatalogueWorld w;
  Level level(w.Catalogue());
  // Level 9 maps to index 8 % 6 = 2, the value expected in the stored text.
  level.SetIndexBy(9);
  level.IncreaseCollisionCounter();
  level.IncreaseCollisionCounter();
  level.SetMultiplier(4);
  EXPECT_EQ(level.numberOfCollisions(), 2);
  EXPECT_EQ(level.multiplier(), 4);
  JsonSaveLoad store;
  level.Save(store);
  // Comparing the whole string shows that nothing besides the number and the index is written,
  // even with two collisions and a multiplier of 4 set.
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedLevelKey), R"({"_number":9,"_index":2})");

  Level reloaded(w.Catalogue());
  reloaded.Load(store);
  EXPECT_EQ(reloaded.number(), 9);
  EXPECT_EQ(reloaded.numberOfCollisions(), 0);
  EXPECT_EQ(reloaded.multiplier(), 0);
}

TEST(LevelsTest, EntriesOutsideTheCatalogueAndEmptyCataloguesFail) {
  CatalogueWorld w;
  const Levels* levels = w.Catalogue();
  ASSERT_EQ(levels->count(), 6);
  // These are the nearest values on either side of the valid range 0 to 5.
  for (int bad : {-1, 6}) {
    try {
      levels->GetLevelDataByIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "index");
    }
  }
  WriteCatalogue(w.fx.content(), "Empty", {});
  Level empty(w.Catalogue("assets/Empty"));
  // With no entries there is no index to wrap to, so moving to a level fails, and reading data
  // fails as an index out of range. The number is still 1 after all three failures.
  EXPECT_THROW(empty.SetIndexBy(1), std::logic_error);
  EXPECT_THROW(empty.Next(), std::logic_error);
  EXPECT_THROW(empty.data(), std::out_of_range);
  EXPECT_EQ(empty.number(), 1);
}

TEST(LevelDataTest, TheLevelTypeComesFromTheRoadTemplate) {
  testkit::WorldFixture fx;
  WriteTemplate(fx.content(), "AirRoad", 1);
  WriteTemplate(fx.content(), "GroundRoad", 0);
  WriteTemplate(fx.content(), "PlainRoad");
  WriteTemplate(fx.content(), "Boss");
  // The first entry sets every field and the others leave more and more out, down to one with no
  // road. Stage 7 is BonusLevel2 and category 1 is Bonus.
  WriteCatalogue(fx.content(), "Levels",
                 {Entry(7, "templates/AirRoad", "templates/Boss", 1), Entry(0, "templates/GroundRoad"),
                  Entry(0, "templates/PlainRoad"), Entry(0)});
  const Levels* levels = engine::Resources::LoadAt<Levels>("assets/Levels");
  ASSERT_NE(levels, nullptr);
  const LevelData& air = levels->GetLevelDataByIndex(0);
  EXPECT_EQ(air.levelType(), LevelType::Air);
  EXPECT_EQ(air.stage(), Stage::BonusLevel2);
  EXPECT_EQ(air.category(), Category::Bonus);
  EXPECT_EQ(air.boss()->root()->name(), "Boss");
  EXPECT_EQ(levels->GetLevelDataByIndex(1).levelType(), LevelType::Ground);
  // PlainRoad was written without a FakeRoad, so nothing on it reports a type and Ground is used.
  EXPECT_EQ(levels->GetLevelDataByIndex(2).levelType(), LevelType::Ground) << "a road that does not say";
  EXPECT_EQ(levels->GetLevelDataByIndex(3).levelType(), LevelType::Ground) << "no road";

  // The constructor takes the boss first and the road second, as non-const pointers, hence the
  // casts. Stage and category are not passed and take their defaults, while the type is still read
  // from the road.
  LevelData composed(const_cast<engine::Template*>(air.boss()), const_cast<engine::Template*>(air.road()));
  EXPECT_EQ(composed.levelType(), LevelType::Air);
  EXPECT_EQ(composed.stage(), Stage::Level1);
  EXPECT_EQ(composed.category(), Category::Normal);
  EXPECT_EQ(StageName(Stage::IO_Level_City), "IO_Level_City");
  EXPECT_EQ(StageName(Stage::BonusLevel3), "BonusLevel3");
}

TEST(LevelCreatorTest, DrawsEveryRoadAndBossOnceBeforeRepeating) {
  testkit::WorldFixture fx;
  std::string roads, bosses;
  for (const char* n : {"R1", "R2", "R3"}) {
    WriteTemplate(fx.content(), n);
    roads += std::string(roads.empty() ? "" : ",") + "\"templates/" + n + "\"";
  }
  for (const char* n : {"B1", "B2", "B3"}) {
    WriteTemplate(fx.content(), n);
    bosses += std::string(bosses.empty() ? "" : ",") + "\"templates/" + n + "\"";
  }
  fx.content().Write("assets/Creator.json", R"({"kind":"asset","type":"LevelCreator","fields":{"_roads":[)" + roads +
                                                R"(],"_bosses":[)" + bosses + "]}}");
  // A creator with neither pool filled in, used for the last check.
  fx.content().Write("assets/NoPools.json", R"({"kind":"asset","type":"LevelCreator","fields":{}})");
  auto* creator = engine::Resources::LoadAt<LevelCreator>("assets/Creator");
  ASSERT_NE(creator, nullptr);
  // The second round goes on with the same creator, so both pools must start over after three
  // draws.
  for (int round = 0; round < 2; ++round) {
    std::set<std::string> seenRoads, seenBosses;
    for (int i = 0; i < 3; ++i) {
      LevelData d = creator->Create();
      seenRoads.insert(d.road()->root()->name());
      seenBosses.insert(d.boss()->root()->name());
      EXPECT_EQ(d.stage(), Stage::Level1);
    }
    // Three draws can fill a set of three names only if none repeats. The order within a round is
    // left open.
    EXPECT_EQ(seenRoads, (std::set<std::string>{"R1", "R2", "R3"})) << "round " << round;
    EXPECT_EQ(seenBosses, (std::set<std::string>{"B1", "B2", "B3"})) << "round " << round;
  }
  // Empty pools give level data with null road and boss instead of a failure, so users of a
  // created level must expect null.
  LevelData none = engine::Resources::LoadAt<LevelCreator>("assets/NoPools")->Create();
  EXPECT_EQ(none.road(), nullptr);
  EXPECT_EQ(none.boss(), nullptr);
}
