/*
 * Checks the JSON that JsonSaveLoad writes to PlayerPrefs and what it hands back when the stored
 * text is good, absent, damaged or incomplete. A typed record goes in through Save, the tests
 * compare the raw text under its key, and Load takes a fallback record of the same type. An absent
 * key or unreadable text gives the fallback, while readable text with a member left out gives that
 * member's default. The last tests follow calendar times through two conversions, one to separate
 * fields and one to a single number.
 */
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/GameSettings.h>
#include <game/levels/JsonDateTime.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SerializableDateTime.h>
#include <gtest/gtest.h>

#include <functional>

#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;

namespace {

// The whole line has to match, including the prefix such as "M: ".
bool Logged(const testkit::WorldFixture& fx, const std::string& line) {
  for (auto& l : fx.logLines())
    if (l == line) return true;
  return false;
}

// Saves, checks the exact text in the store and on disk, and reads it back.
template <class R>
void ExpectStoredAs(const char* key, const R& record, const std::string& expected) {
  JsonSaveLoad store;
  store.Save(record);
  EXPECT_EQ(PlayerPrefs::GetString(key), expected) << key;
  // After the reload the text has to come from disk, so the second comparison fails if Save
  // changed only the copy in memory.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString(key), expected) << key << " was written to disk";
  // The fallback is a default record, so for a record that differs from the default, a load that
  // fell back would show up here.
  EXPECT_EQ(store.Load(R{}), record) << key << " reads back";
}

}  // namespace

TEST(SaveStore, EachRecordKindIsStoredUnderItsKeyAsCompactJsonInFieldOrder) {
  testkit::WorldFixture fx;
  ExpectStoredAs(JsonSaveLoad::SavedLevelKey, LevelRecord{14, 1}, R"({"_number":14,"_index":1})");
  ExpectStoredAs(JsonSaveLoad::SavedMoneyKey, MoneyRecord{-250}, R"({"_value":-250})");
  ExpectStoredAs(JsonSaveLoad::SavedSettingsKey, SettingsRecord{false, true},
                 R"({"_isAudioEnable":false,"_isVibrationEnable":true})");
  // The ids go in as b-2 then a-1 and must come out in that order, so the list is stored unsorted.
  ExpectStoredAs(JsonSaveLoad::SavedGlormCollectionKey, GlormCollectionRecord{{"b-2", "a-1"}, "a-1", ""},
                 R"({"_unlockedId":["b-2","a-1"],"_selectedGroundId":"a-1","_selectedAirId":""})");
  ExpectStoredAs(JsonSaveLoad::SavedHatsCollectionKey, HatsCollectionRecord{{}, ""},
                 R"({"_unlockedId":[],"_selectedId":""})");
  ExpectStoredAs(JsonSaveLoad::SavedUpgradesKey, UpgradesRecord{25, 3},
                 R"({"_forceMultiplierUpgrades":25,"_coinMultiplierUpgrades":3})");
  ExpectStoredAs(JsonSaveLoad::SavedDataTimeKey, DateTimeRecord{2024, 3, 5, 17, 8, 9},
                 R"({"_year":2024,"_month":3,"_day":5,"_hour":17,"_minute":8,"_second":9})");
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(SaveStore, AnEmptyStoreHandsBackEveryFallbackUnchanged) {
  testkit::WorldFixture fx;
  JsonSaveLoad store;
  // The default level number is 1, so getting 7 back shows that the caller's own fallback is
  // returned and not a fresh record.
  EXPECT_EQ(store.Load(LevelRecord{7, 3}), (LevelRecord{7, 3}));
  EXPECT_EQ(store.Load(MoneyRecord{9}), MoneyRecord{9});
  EXPECT_EQ(store.Load(SettingsRecord{false, false}), (SettingsRecord{false, false}));
  EXPECT_EQ(store.Load(GlormCollectionRecord{{"x"}, "x", "y"}), (GlormCollectionRecord{{"x"}, "x", "y"}));
  EXPECT_EQ(store.Load(HatsCollectionRecord{{"h"}, "h"}), (HatsCollectionRecord{{"h"}, "h"}));
  EXPECT_EQ(store.Load(UpgradesRecord{4, 5}), (UpgradesRecord{4, 5}));
  EXPECT_EQ(store.Load(DateTimeRecord{2020, 1, 2, 3, 4, 5}), (DateTimeRecord{2020, 1, 2, 3, 4, 5}));
}

TEST(SaveStore, SavingAgainReplacesOnlyThatRecord) {
  testkit::WorldFixture fx;
  JsonSaveLoad store;
  store.Save(MoneyRecord{10});
  store.Save(LevelRecord{2, 1});
  store.Save(LevelRecord{3, 2});
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedLevelKey), R"({"_number":3,"_index":2})");
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedMoneyKey), R"({"_value":10})");
}

TEST(SaveStore, AnUnreadableRecordIsReportedAndLeavesTheObjectAndTheStoredTextAlone) {
  struct Case {
    const char* key;
    std::string text;
    std::function<bool(JsonSaveLoad&)> keepsFallback;
  };
  // Both level members come first and are valid, and unknown members are normally ignored, so the
  // 100000 nested arrays alone make this text unreadable. A reader that recursed once per bracket
  // without a limit could run out of stack here.
  const std::string deep = R"({"_number":14,"_index":1,"_extra":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The fallback {5, 2} shares no value with the 14 and 1 in the texts, so a half-applied load
  // would be noticed.
  auto level = [](JsonSaveLoad& s) { return s.Load(LevelRecord{5, 2}) == LevelRecord{5, 2}; };
  auto glorms = [](JsonSaveLoad& s) {
    GlormCollectionRecord fallback{{"kept"}, "kept", ""};
    return s.Load(fallback) == fallback;
  };
  // Besides broken syntax, the table holds valid JSON of the wrong shape. 14.5 is no integer, and
  // 4294967296 is 2^32, which would become 0 if cut to 32 bits. In ["a",1] the first element is
  // good, yet the whole record has to fall back.
  const Case cases[] = {
      {JsonSaveLoad::SavedLevelKey, "{\"_number\":14,", level},
      {JsonSaveLoad::SavedLevelKey, "", level},
      {JsonSaveLoad::SavedLevelKey, "[14,1]", level},
      {JsonSaveLoad::SavedLevelKey, R"({"_number":"14","_index":1})", level},
      {JsonSaveLoad::SavedLevelKey, R"({"_number":14.5,"_index":1})", level},
      {JsonSaveLoad::SavedLevelKey, R"({"_number":4294967296,"_index":1})", level},
      {JsonSaveLoad::SavedGlormCollectionKey, R"({"_unlockedId":"a"})", glorms},
      {JsonSaveLoad::SavedGlormCollectionKey, R"({"_unlockedId":["a",1]})", glorms},
      {JsonSaveLoad::SavedGlormCollectionKey, R"({"_unlockedId":[],"_selectedAirId":false})", glorms},
      {JsonSaveLoad::SavedLevelKey, deep, level},
  };
  for (const Case& c : cases) {
    testkit::WorldFixture fx;
    PlayerPrefs::SetString(c.key, c.text);
    JsonSaveLoad store;
    // Cutting the text to 60 characters keeps the 200000 brackets of the deep case out of a
    // failure message.
    EXPECT_TRUE(c.keepsFallback(store)) << c.text.substr(0, 60);
    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.text) << "the damaged text is not overwritten by a load";
    bool warned = false;
    // rfind with position 0 tests for a prefix, so whatever follows "is unreadable" in the message
    // may change freely.
    for (auto& l : fx.logLines())
      warned |= l.rfind("W: Saved record '" + std::string(c.key) + "' is unreadable", 0) == 0;
    EXPECT_TRUE(warned) << c.text.substr(0, 60);
    EXPECT_EQ(fx.errorCount(), 0) << "an error would end the game: " << c.text.substr(0, 60);
  }

  testkit::WorldFixture fx;
  PlayerPrefs::SetString(JsonSaveLoad::SavedSettingsKey, "{oops");
  GameSettings settings;
  // Here the object's current flags play the part of the fallback: a failed load must leave them
  // as set.
  settings.SetSettings(false, true);
  JsonSaveLoad store;
  settings.Load(store);
  EXPECT_FALSE(settings.isAudioEnable());
  EXPECT_TRUE(settings.isVibrationEnable());
}

TEST(SaveStore, MissingMembersReadAsDefaultsAndUnknownOnesAreIgnored) {
  testkit::WorldFixture fx;
  JsonSaveLoad store;
  PlayerPrefs::SetString(JsonSaveLoad::SavedLevelKey, R"({"_index":3,"_extra":[1,2]})");
  // The missing _number becomes the default 1, not the 9 of the fallback, because the text as a
  // whole was readable.
  EXPECT_EQ(store.Load(LevelRecord{9, 9}), (LevelRecord{1, 3}));
  PlayerPrefs::SetString(JsonSaveLoad::SavedGlormCollectionKey, R"({"_selectedGroundId":null})");
  // A null member counts as missing, and the fallback's "x" values are dropped with it.
  EXPECT_EQ(store.Load(GlormCollectionRecord{{"x"}, "x", "x"}), (GlormCollectionRecord{}));
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(SaveStore, DateTimeDropsMillisecondsAndRoundTripsThroughTheStore) {
  testkit::WorldFixture fx;
  SerializableDateTime saved(engine::CalendarTime{2024, 3, 5, 17, 8, 9, 750});
  JsonSaveLoad store;
  saved.Save(store);
  EXPECT_EQ(PlayerPrefs::GetString(JsonSaveLoad::SavedDataTimeKey),
            R"({"_year":2024,"_month":3,"_day":5,"_hour":17,"_minute":8,"_second":9})");
  EXPECT_EQ(saved.ToDateTime(), (engine::CalendarTime{2024, 3, 5, 17, 8, 9, 0}));

  SerializableDateTime loaded;
  loaded.Load(store);
  EXPECT_EQ(loaded.ToDateTime(), saved.ToDateTime());
}

TEST(JsonDateTimeTest, CarriesAUtcFileTimeAndLogsEachConversion) {
  testkit::WorldFixture fx;
  const engine::CalendarTime t{2024, 3, 5, 17, 8, 9, 750};
  JsonDateTime j = JsonDateTime::FromDateTime(t);
  // A file time counts 100 ns steps from 1601-01-01 UTC. This moment lies 13354132089.75 seconds
  // after that, and times 10^7 this gives the number below.
  EXPECT_EQ(j.value, 133541320897500000LL);
  EXPECT_TRUE(Logged(fx, "M: Converted to JDT"));
  EXPECT_EQ(j.ToDateTime(), t);
  EXPECT_TRUE(Logged(fx, "M: Converted to time"));
  // Before the file-time epoch, and on a leap day.
  const engine::CalendarTime early{1600, 2, 29, 0, 0, 0, 0};
  // From 29 February 1600 to 1 January 1601 is 307 days, or 26524800 seconds, hence the negative
  // count. 1600 is a leap year because it divides by 400.
  EXPECT_EQ(JsonDateTime::FromDateTime(early).value, -265248000000000LL);
  EXPECT_EQ(JsonDateTime::FromDateTime(early).ToDateTime(), early);
}
