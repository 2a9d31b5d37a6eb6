#pragma once
// The balancing report of an autoplay run: one entry per level number (its tries added
// up), what the bot saw on screen and what the store held after it, written as
// report.json with the data and a gnuplot script for the plots beside it.
#include <game/autoplay/LevelReport.h>

#include <string>
#include <vector>

namespace game {

struct LevelBalance {
  int number = 0;
  std::string name;          ///< the level's scene
  std::string category;
  bool won = false;
  int tries = 0;
  float seconds = 0;         ///< game time from the start touch to the win, all tries
  int coins = 0;             ///< collected in the won try, before the pay-out
  int multiplier = 0;
  bool doubled = false;
  int walletAfter = 0;
  int forceUpgrades = 1, coinUpgrades = 1;
  int upgradesBought = 0;    ///< on the level's start menu, all tries
  int spentOnUpgrades = 0;
  int deaths = 0, revives = 0;
  int monstersUnlocked = 0, hatsUnlocked = 0;
  /// Arena levels, from the last try: rivals there were, eaten, the monster's power.
  int rivals = 0, rivalsEaten = 0, power = 0;
};

struct BalanceRun {
  int levelsAsked = 0;
  std::string failure;       ///< why the autoplay gave up, if it did
  double wallSeconds = 0;    ///< measured by the caller
  double rewardedSeconds = 0, interstitialSeconds = 0;  ///< the test ads' lengths
};

/// The reports of the tries, merged by level number in the order played.
std::vector<LevelBalance> Balance(const std::vector<LevelReport>& reports);

/// The report as JSON text.
std::string BalanceJson(const std::vector<LevelBalance>& levels, const BalanceRun& run);

/// Writes `dir`/report.json (through a temporary file), report.dat and plots.gp (which
/// draws coins.png, upgrades.png, time.png, deaths.png and unlocks.png). False with a
/// message on failure.
bool WriteBalanceReport(const std::string& dir, const std::vector<LevelReport>& reports, const BalanceRun& run,
                        std::string* error = nullptr);

}  // namespace game
