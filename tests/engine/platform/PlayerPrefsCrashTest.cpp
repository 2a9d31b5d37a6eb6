// A kill at any moment of a save must leave the previous or the new store: every
// key of one save carries the same generation, whichever one survives.
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "TempDataFolder.h"

using namespace engine;
using engine::testing::TempDataFolder;

namespace {

constexpr int kKeys = 40;

std::string IntKey(int i) { return "gen" + std::to_string(i); }
std::string TextKey(int i) { return "tag" + std::to_string(i); }

void WriteGeneration(int gen) {
  for (int i = 0; i < kKeys; ++i) {
    PlayerPrefs::SetInt(IntKey(i), gen);
    PlayerPrefs::SetString(TextKey(i), "generation " + std::to_string(gen) + " of key " + std::to_string(i));
  }
}

// Runs in the forked child until it is killed; it never returns into the test. One byte on
// `started` says the store is open and the saves begin.
[[noreturn]] void SaveForever(int started) {
  PlayerPrefs::Reload();
  int gen = PlayerPrefs::GetInt(IntKey(0));
  if (write(started, "s", 1) != 1) _exit(4);
  for (;;) {
    WriteGeneration(++gen);
    if (!PlayerPrefs::Save()) _exit(3);
  }
}

// The generation every key agrees on, or -1 (with a test failure) when they disagree.
int CheckOneGeneration() {
  int gen = PlayerPrefs::GetInt(IntKey(0), -1);
  for (int i = 0; i < kKeys; ++i) {
    std::string expected = "generation " + std::to_string(gen) + " of key " + std::to_string(i);
    if (PlayerPrefs::GetInt(IntKey(i), -1) != gen || PlayerPrefs::GetString(TextKey(i)) != expected) {
      ADD_FAILURE() << "key " << i << " holds " << PlayerPrefs::GetInt(IntKey(i), -1) << " / \""
                    << PlayerPrefs::GetString(TextKey(i)) << "\" next to generation " << gen;
      return -1;
    }
  }
  return gen;
}

}  // namespace

TEST(PlayerPrefsCrash, AKillDuringSaveLeavesTheOldOrTheNewGenerationNeverAMix) {
  TempDataFolder folder;
  WriteGeneration(0);
  // The kills must land across several saves wherever the test runs (a loaded machine, an
  // emulated CPU): the window scales with what one save takes here.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
  PlayerPrefs::Close();  // no SQLite connection may cross a fork

  std::mt19937 rng(20240305);
  std::uniform_int_distribution<int> delayUs(0, std::clamp(static_cast<int>(4 * saveUs.count()), 20000, 200000));
  int errorsBefore = Log::ErrorCount();
  int last = 0;
  int advanced = 0;
  for (int round = 0; round < 200; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(started[1]);
    close(started[1]);
    char byte;
    ASSERT_EQ(read(started[0], &byte, 1), 1) << "the saving child could not open the store";
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, exit " << WEXITSTATUS(status);

    PlayerPrefs::Reload();
    int gen = CheckOneGeneration();
    PlayerPrefs::Close();
    ASSERT_GE(gen, last) << "round " << round << " lost saves that had been read back before";
    advanced += gen > last;
    last = gen;
  }
  EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "a store was reported unreadable";
  EXPECT_GT(advanced, 50) << "too few kills landed after a save for the test to mean much";
  for (auto& e : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.corrupt")) << e.path();
}
