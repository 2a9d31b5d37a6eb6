/*
 * Checks a collection of unlocked ids and its two selections, first in memory and then through the
 * JSON string kept in PlayerPrefs. The second test saves and compares the raw string, then plants
 * a string by hand and loads it, so writing and reading are checked apart from each other.
 */
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/GlormCollection.h>
#include <game/levels/JsonSaveLoad.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

TEST(GlormCollectionTest, UnlocksEachIdOnceAndKeepsOneSelectionPerKind) {
  GlormCollection c;
  c.Unlock("b");
  c.Unlock("a");
  c.Unlock("b");
  EXPECT_EQ(c.unlockedIds(), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(c.IsUnlocked("a"));
  EXPECT_FALSE(c.IsUnlocked("A")) << "ids compare exactly";
  c.Select("a", LevelType::Ground);
  // Selecting does not ask whether the id is unlocked: "z" was never unlocked and is still kept
  // for Air.
  c.Select("z", LevelType::Air);
  c.Select("b", LevelType::Ground);
  EXPECT_EQ(c.selectedGroundId(), "b");
  EXPECT_EQ(c.selectedAirId(), "z");
}

TEST(GlormCollectionTest, RoundTripsThroughTheStoreAndDropsRepeatedStoredIds) {
  testkit::WorldFixture fx;
  GlormCollection empty;
  JsonSaveLoad store;
  empty.Load(store);
  EXPECT_EQ(empty.unlockedIdCount(), 0);
  EXPECT_EQ(empty.selectedGroundId(), "");

  GlormCollection c;
  c.Unlock("g-1");
  c.Select("g-1", LevelType::Ground);
  c.Save(store);
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedGlormCollectionKey),
            R"({"_unlockedId":["g-1"],"_selectedGroundId":"g-1","_selectedAirId":""})");

  // Three stored ids load as two: the second "x" is dropped and the order of first appearance, x
  // then y, stays.
  PlayerPrefs::SetString(JsonSaveLoad::SavedGlormCollectionKey,
                         R"({"_unlockedId":["x","y","x"],"_selectedGroundId":"y","_selectedAirId":"x"})");
  GlormCollection loaded;
  loaded.Load(store);
  EXPECT_EQ(loaded.unlockedIds(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(loaded.selectedGroundId(), "y");
  EXPECT_EQ(loaded.selectedAirId(), "x");
}
