/*
 * Exercises the preference store on a real SQLite file. Setters change memory, Save writes the
 * changes to disk and Reload drops memory and reads the file again, so whatever is seen after
 * Reload came from disk. The damage tests close the store, alter prefs.db from outside and reload,
 * then look at the log and at the files moved aside. The store, the data path and the clock
 * override are process-wide, so each test sets up its own TempDataFolder before it touches a
 * preference.
 */
#include <engine/platform/Clock.h>
#include <engine/platform/PlayerPrefs.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "TempDataFolder.h"

using namespace engine;
using engine::testing::LogRecorder;
using engine::testing::TempDataFolder;

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the function returns.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// SQLite's -wal and -shm companions are skipped, so a store moved aside together with them counts
// once. Sorting is needed because directory_iterator promises no order.
std::vector<std::string> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(PlayerPrefs, EveryTypeSurvivesSaveAndReload) {
  TempDataFolder folder;
  // The explicit length carries the text past the nul, where a plain char pointer would stop.
  const std::string text("ünïcode \0 and a nul", 20);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  // This is the smallest positive float; any loss of precision on the way to disk would turn it
  // into zero.
  PlayerPrefs::SetFloat("tiny", 1e-45f);
  PlayerPrefs::SetString("text", text);
  PlayerPrefs::SetString("", "empty key");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-45f);
  EXPECT_EQ(PlayerPrefs::GetString("text"), text);
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
  EXPECT_TRUE(PlayerPrefs::HasKey("min"));
  EXPECT_FALSE(PlayerPrefs::HasKey("never set"));
  EXPECT_EQ(PlayerPrefs::GetInt("never set", 42), 42);
  EXPECT_EQ(PlayerPrefs::FilePath(), (folder.path() / "prefs.db").string());
}

TEST(PlayerPrefs, DeletesAreSavedLikeSets) {
  TempDataFolder folder;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::DeleteKey("b");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  // The save wrote only the deletion of b, and the rows it did not mention are still there.
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));

  // A wipe followed by new keys in the same save keeps only the new keys.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("d", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST(PlayerPrefs, ChangesWithoutSaveAreLostOnReload) {
  TempDataFolder folder;
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::SetString("doomed", "still here");
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::SetInt("kept", 2);
  PlayerPrefs::SetInt("new", 3);
  PlayerPrefs::DeleteKey("doomed");
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);  // memory sees the change at once
  PlayerPrefs::Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
  EXPECT_EQ(PlayerPrefs::GetString("doomed"), "still here");

  // A wipe is a pending change like any other: without Save, Reload brings the stored keys back.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
}

TEST(PlayerPrefs, AKeyAnswersOnlyForTheTypeLastStoredUnderIt) {
  TempDataFolder folder;
  PlayerPrefs::SetString("k", "5");
  // Nothing is converted: the text "5" does not answer as the number 5, and the caller's default
  // comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);

  PlayerPrefs::SetInt("k", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
  // Storing the int replaced the string under the same key, and the row on disk has changed type
  // with it.
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
}

TEST(PlayerPrefs, ARowThisVersionCannotReadIsPresentAndStaysUntilReplaced) {
  TempDataFolder folder;
  PlayerPrefs::SetInt("IsFirstStart", 1);
  PlayerPrefs::SetString("future", "x");
  PlayerPrefs::SetString("readable", "yes");
  ASSERT_TRUE(PlayerPrefs::Save());
  // The store is closed so that the second connection edits a file nobody else has open, and
  // Reload has to read the edited rows.
  PlayerPrefs::Close();
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "prefs.db").c_str(), &h), SQLITE_OK);
    // An integer row holding text, and a type a later version might add.
    ASSERT_EQ(sqlite3_exec(h,
                           "UPDATE prefs SET value = 'one' WHERE key = 'IsFirstStart';"
                           "UPDATE prefs SET type = 7 WHERE key = 'future';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
  }
  // Created after the set-up, so it holds only what Reload logs.
  LogRecorder log;
  PlayerPrefs::Reload();
  // Two bad rows share one warning that carries their count, so a store with many of them does not
  // flood the log.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, LogType::Warning) << "errors end the game; this is not worth it";
  EXPECT_EQ(log.entries[0].text, "PlayerPrefs: cannot read 2 entries; they are kept as they are");
  using Kind = PlayerPrefs::Kind;
  EXPECT_EQ(PlayerPrefs::KindOf("IsFirstStart"), Kind::Unreadable);
  EXPECT_TRUE(PlayerPrefs::HasKey("IsFirstStart")) << "present but unreadable is not absent";
  // An unreadable row acts like a value of another type: the getter falls back to the default
  // although HasKey is true. KindOf is what tells the two cases apart.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstStart", -1), -1);
  EXPECT_EQ(PlayerPrefs::KindOf("readable"), Kind::String);
  EXPECT_EQ(PlayerPrefs::KindOf("nothing"), Kind::Absent);

  PlayerPrefs::SetInt("other change", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::KindOf("future"), Kind::Unreadable) << "saving other keys leaves the row as it is";

  // Setting the key again or deleting it are the two ways shown here to get rid of an unreadable
  // row.
  PlayerPrefs::SetInt("IsFirstStart", 1);
  PlayerPrefs::DeleteKey("future");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::KindOf("IsFirstStart"), Kind::Int);
  EXPECT_EQ(PlayerPrefs::KindOf("future"), Kind::Absent);
}

TEST(PlayerPrefs, AnUnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& db)> spoil;
    bool keepsBytes;  // the aside file holds exactly what was there
  } cases[] = {
      {"garbage", [](auto& db) { WriteFile(db, std::string(5000, '\x5a') + "not a database"); }, true},
      {"truncated store",
       [](auto& db) {
         // More than 50000 bytes of values make the file long enough that cutting it in half loses
         // real content and not just slack.
         for (int i = 0; i < 500; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'x'));
         ASSERT_TRUE(PlayerPrefs::Save());
         PlayerPrefs::Close();
         std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
       },
       false},
      {"foreign database",
       [](auto& db) {
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         // This is a sound SQLite file whose prefs table lacks the key, value and type columns, so
         // opening it succeeds and the trouble shows only when the rows are queried.
         sqlite3_exec(h, "CREATE TABLE prefs(something_else); INSERT INTO prefs VALUES(1);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(h);
       },
       false},
      {"folder in the way", [](auto& db) { std::filesystem::create_directories(db / "inside"); }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder folder;
    auto db = folder.path() / "prefs.db";
    c.spoil(db);
    // Read before Reload, because Reload moves the file away.
    std::string before = c.keepsBytes ? ReadFile(db) : "";
    // The aside name is built from the clock, so freezing it makes the name predictable: 17:08:09
    // UTC on 5 March 2024 becomes 20240305T170809Z, with the milliseconds left out.
    Clock::SetOverride(Clock::FromUtc({2024, 3, 5, 17, 8, 9, 750}));
    LogRecorder log;

    PlayerPrefs::Reload();

    EXPECT_GE(log.Count(LogType::Error), 1);
    // key0 was saved in the truncated case; nothing is salvaged from a damaged store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    auto aside = AsideFiles(folder.path());
    ASSERT_EQ(aside, std::vector<std::string>{"prefs.db.corrupt-20240305T170809Z"});
    if (c.keepsBytes) {
      EXPECT_EQ(ReadFile(folder.path() / aside[0]), before);
    }

    // The fresh store works, and a second failure in the same second keeps the first file.
    PlayerPrefs::SetInt("after", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    // Closed first, so the garbage replaces a file that is not in use.
    PlayerPrefs::Close();
    WriteFile(db, "garbage again, this time a bit longer than a header would be.....................");
    PlayerPrefs::Reload();
    // The clock still stands at the same second, so the second file would get the first one's
    // name; two entries show that it was given another.
    EXPECT_EQ(AsideFiles(folder.path()).size(), 2u);
    Clock::SetOverride(std::nullopt);
  }
}

TEST(PlayerPrefs, WithoutAWritableFolderPreferencesStillWorkInMemory) {
  TempDataFolder folder;
  WriteFile(folder.path() / "plain-file", "x");
  LogRecorder log;
  // A regular file stands where the parent folder should be, so the folder cannot be created. This
  // fails even for root, which a read-only folder would not.
  Application::SetPersistentDataPath((folder.path() / "plain-file" / "data").string());

  PlayerPrefs::SetInt("a", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 7);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::Save());

  EXPECT_EQ(log.Count(LogType::Error), 2);  // the failed open and the first lost save, not every save
  EXPECT_TRUE(AsideFiles(folder.path()).empty());
}
