// The bot plays three levels from an empty store through the screen only, in the real
// executable, one process per level: each is killed (SIGKILL) right after it has left its
// level, and the next one starts again on the same store. After every level the stored
// records must be exactly what the level's play earned.
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace {

/// The price of an upgrade bought at `level` (the price table of the upgrades).
int PriceAt(int level) {
  static const int prices[] = {60,  70,  90,   110,  140,  180,  220,  270,  340,  420,  520,  650,
                               810, 1000, 1240, 1540, 1910, 2370, 2940, 3640, 4510, 5590, 6930, 8590};
  return prices[level - 1];
}

int PriceOfLevels(int from, int to) {
  int sum = 0;
  for (int l = from; l < to; ++l) sum += PriceAt(l);
  return sum;
}

/// The executable on the store folder `store`, its output read line by line.
class Child {
 public:
  Child(const std::string& store, const std::string& report, int levels, const std::string& data) {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      setenv("GLORM_DATA_DIR", data.c_str(), 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
      // A cross build runs the executable under its emulator: the prefix's words come first.
      std::vector<std::string> words;
      std::istringstream prefix(GLORM_RUN_PREFIX);
      for (std::string w; prefix >> w;) words.push_back(w);
      words.push_back(std::string(GLORM_BINARY_DIR) + "/app/glorm");
      for (const std::string& a : {std::string("--content"), std::string(GLORM_CONTENT_DIR), std::string("--headless"),
                                   std::string("--autoplay"), std::string("--levels"), std::to_string(levels),
                                   std::string("--store"), store, std::string("--report"), report})
        words.push_back(a);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    _out = fds[0];
  }
  ~Child() {
    Kill();
    if (_out >= 0) close(_out);
  }

  /// The next output line that starts with `prefix`, or "" after `seconds` or at the end.
  std::string WaitFor(const std::string& prefix, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      size_t nl;
      while ((nl = _buffer.find('\n')) != std::string::npos) {
        std::string line = _buffer.substr(0, nl);
        _buffer.erase(0, nl + 1);
        output += line + "\n";
        if (line.rfind(prefix, 0) == 0) return line;
      }
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(_out, chunk, sizeof chunk);
      if (n <= 0) return "";
      _buffer.append(chunk, static_cast<size_t>(n));
    }
    return "";
  }

  /// No clean quit: whatever was not saved by then is gone.
  void Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
  }

  std::string output;

 private:
  pid_t _pid = -1;
  int _out = -1;
  std::string _buffer;
};

nlohmann::json LevelInReport(const std::string& dir, int number) {
  std::ifstream in(dir + "/report.json");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_object() && doc.contains("levels"))
    for (const nlohmann::json& l : doc["levels"])
      if (l.value("number", 0) == number && l.value("won", false)) return l;
  return {};
}

struct Stored {
  bool has(const char* key) const { return engine::PlayerPrefs::HasKey(key); }
  std::string text(const char* key) const { return engine::PlayerPrefs::GetString(key, "<absent>"); }
  int number(const char* key) const { return engine::PlayerPrefs::GetInt(key, -1); }
};

// Three levels from an empty store, one process each, killed right after its level: every
// record is as the last level left it, and nothing saved is lost to the kill.
TEST(AutoplayStore, ThreeLevelsThroughTheScreenKeepEveryRecordAcrossAKill) {
  testkit::TempDir store, data, reports;
  int wallet = 0, force = 1, coin = 1;
  bool upgradesStored = false;
  for (int k = 1; k <= 3; ++k) {
    const std::string report = reports.str() + "/run" + std::to_string(k);
    Child child(store.str(), report, 4 - k, data.str());
    // A restart goes on at the level after the one left.
    const std::string line = child.WaitFor("glorm: level ", 240);
    ASSERT_FALSE(line.empty()) << "level " << k << ":\n" << child.output;
    ASSERT_EQ(line.rfind("glorm: level " + std::to_string(k) + " ", 0), 0u) << line;
    ASSERT_NE(line.find(" won "), std::string::npos) << line << "\n" << child.output;
    child.Kill();

    const nlohmann::json played = LevelInReport(report, k);
    ASSERT_TRUE(played.is_object()) << "level " << k << " is not in " << report << "/report.json";
    const int coins = played["coins"], multiplier = std::max(1, played["multiplier"].get<int>());
    const bool doubled = played["doubled"];
    const int newForce = played["forceUpgrades"], newCoin = played["coinUpgrades"];
    // Upgrades are bought on the level's start menu, before its run.
    EXPECT_EQ(played["spentOnUpgrades"].get<int>(), PriceOfLevels(force, newForce) + PriceOfLevels(coin, newCoin));
    wallet -= PriceOfLevels(force, newForce) + PriceOfLevels(coin, newCoin);
    if (newForce != force || newCoin != coin) upgradesStored = true;
    force = newForce;
    coin = newCoin;
    // The first paid win tops the level's coins up to the first upgrade's price.
    const int bonus = k == 1 ? std::max(0, PriceAt(1) - coins) : 0;
    const int paid = multiplier * (coins + bonus);
    wallet += paid + (doubled ? 2 * (bonus + paid) : 0);
    if (k == 2) {
      EXPECT_TRUE(doubled) << "an even level offers the double, and the bot takes it";
    }

    engine::Application::SetPersistentDataPath(store.str());
    engine::PlayerPrefs::Reload();
    const Stored s;
    EXPECT_EQ(s.text("SavedLevelKey"), "{\"_number\":" + std::to_string(k + 1) + ",\"_index\":" + std::to_string(k) + "}");
    EXPECT_EQ(s.text("SavedMoneyKey"), "{\"_value\":" + std::to_string(wallet) + "}") << "level " << k;
    EXPECT_EQ(s.number("CounterHelper"), k);
    if (upgradesStored) {
      EXPECT_EQ(s.text("SavedUpgradesKey"), "{\"_forceMultiplierUpgrades\":" + std::to_string(force) +
                                                ",\"_coinMultiplierUpgrades\":" + std::to_string(coin) + "}");
    } else {
      EXPECT_FALSE(s.has("SavedUpgradesKey"));
    }
    engine::PlayerPrefs::Close();
  }
  EXPECT_TRUE(upgradesStored) << "two paid wins show the upgrade buttons; the bot buys what it can";
}

}  // namespace
