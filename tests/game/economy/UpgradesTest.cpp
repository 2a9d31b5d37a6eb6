/*
 * Checks how upgrade levels turn into prices and multipliers, and how the levels are kept in the
 * player preferences. A ForceMultiplier or CoinMultiplier works on an Upgrades record owned by the
 * test, while the JSON string under SavedUpgradesKey is written beforehand or compared afterwards.
 * Models on separate records still share that one string, so a save by one has to respect the
 * level the other put there.
 */
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/CoinMultiplier.h>
#include <game/economy/ForceMultiplier.h>
#include <game/economy/Upgrades.h>
#include <game/levels/JsonSaveLoad.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

namespace {

std::string StoredUpgrades() { return PlayerPrefs::GetString(JsonSaveLoad::SavedUpgradesKey); }

TEST(Upgradeable, PricesGrowWithTheLevelAsListed) {
  testkit::WorldFixture fx;
  // Entry level - 1 holds the price asked at that level: 60 at level 1, 8590 at level 24. Level 25
  // has no entry, being the last one.
  const int prices[] = {60,  70,   90,   110,  140,  180,  220,  270,  340,  420,  520,  650,
                        810, 1000, 1240, 1540, 1910, 2370, 2940, 3640, 4510, 5590, 6930, 8590};
  Upgrades record;
  ForceMultiplier force(record);
  for (int level = 1; level <= 24; ++level) {
    force.SetUpgrades(level);
    EXPECT_EQ(force.price(), prices[level - 1]) << "level " << level;
  }
}

TEST(Upgradeable, MultipliersRunFromTheirFirstToTheirLastLevel) {
  testkit::WorldFixture fx;
  Upgrades a, b;
  ForceMultiplier force(a);
  CoinMultiplier coin(b);
  EXPECT_FLOAT_EQ(force.multiplier(), 0.3f);
  EXPECT_FLOAT_EQ(coin.multiplier(), 1.1f);
  // The gain is the multiplier relative to its level 1 value, hence exactly 1 here and 1.14 / 0.3
  // = 3.8 for the force at level 25.
  EXPECT_EQ(force.gain(), 1.0f) << "an unupgraded monster plays as balanced";
  EXPECT_EQ(coin.gain(), 1.0f);
  force.SetUpgrades(25);
  coin.SetUpgrades(25);
  EXPECT_FLOAT_EQ(force.multiplier(), 1.14f);
  // The coin multiplier is a power of the level: 1.1 to the 25th is about 10.8347.
  EXPECT_NEAR(coin.multiplier(), 10.8347f, 1e-3f);
  EXPECT_NEAR(force.gain(), 3.8f, 1e-5f);
}

TEST(Upgradeable, TheLastLevelRefusesAnotherUpgradeAndStoresNothing) {
  testkit::WorldFixture fx;
  PlayerPrefs::SetString(JsonSaveLoad::SavedUpgradesKey, R"({"_forceMultiplierUpgrades":24,"_coinMultiplierUpgrades":3})");
  Upgrades record;
  ForceMultiplier force(record);
  int raised = 0;
  force.Upgraded.Subscribe([&] { ++raised; });
  ASSERT_TRUE(force.CanUpgrade());
  force.Upgrade();
  EXPECT_EQ(StoredUpgrades(), R"({"_forceMultiplierUpgrades":25,"_coinMultiplierUpgrades":3})");
  EXPECT_FALSE(force.CanUpgrade());
  try {
    // The refusal must come before the level, the event and the store are touched; the three
    // checks after the catch would each show a leak.
    force.Upgrade();
    ADD_FAILURE() << "level 26 was allowed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Can't upgrade.");
  }
  EXPECT_EQ(force.upgrades(), 25);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(StoredUpgrades(), R"({"_forceMultiplierUpgrades":25,"_coinMultiplierUpgrades":3})");
}

TEST(Upgradeable, TwoModelsOnTheirOwnRecordsKeepEachOthersLevel) {
  testkit::WorldFixture fx;
  Upgrades forceRecord, coinRecord;
  ForceMultiplier force(forceRecord);
  CoinMultiplier coin(coinRecord);
  // Stored levels go from 2/1 to 2/2 to 3/2 (force/coin). If the third call saved its record's old
  // coin level, the coin would fall back to 1.
  force.Upgrade();
  coin.Upgrade();
  force.Upgrade();
  EXPECT_EQ(StoredUpgrades(), R"({"_forceMultiplierUpgrades":3,"_coinMultiplierUpgrades":2})");
  fx.Restart();
  Upgrades again;
  EXPECT_EQ(CoinMultiplier(again).upgrades(), 2);
  EXPECT_EQ(ForceMultiplier(again).upgrades(), 3);
}

TEST(Upgrades, AStoredLevelOutsideTheRangeReadsAsDefaultWithAWarningAndStaysStored) {
  struct Case {
    const char* stored;
    int force, coin;
  };
  const Case cases[] = {
      {R"({"_forceMultiplierUpgrades":0,"_coinMultiplierUpgrades":4})", 1, 4},
      {R"({"_forceMultiplierUpgrades":7,"_coinMultiplierUpgrades":26})", 7, 1},
      {R"({"_forceMultiplierUpgrades":-3,"_coinMultiplierUpgrades":2147483647})", 1, 1},
      {R"({"_forceMultiplierUpgrades":"9"})", 1, 1},  // unreadable as a whole
  };
  for (const Case& c : cases) {
    // A fixture for each row keeps the warning and the error count of one row out of the next.
    testkit::WorldFixture fx;
    PlayerPrefs::SetString(JsonSaveLoad::SavedUpgradesKey, c.stored);
    Upgrades record;
    JsonSaveLoad store;
    record.Load(store);
    EXPECT_EQ(record.forceMultiplierUpgrades(), c.force) << c.stored;
    EXPECT_EQ(record.coinMultiplierUpgrades(), c.coin) << c.stored;
    EXPECT_EQ(StoredUpgrades(), c.stored) << "a load never rewrites the record";
    bool warned = false;
    // rfind with position 0 matches at the start of the line only, so this is a prefix test.
    for (const std::string& line : fx.logLines()) warned |= line.rfind("W: Saved record 'SavedUpgradesKey'", 0) == 0;
    EXPECT_TRUE(warned) << c.stored;
    EXPECT_EQ(fx.errorCount(), 0) << c.stored;
  }
}

}  // namespace
