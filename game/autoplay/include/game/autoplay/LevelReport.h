#pragma once
// What one played level came to, as the autoplay run reports it.
#include <string>
#include <vector>

namespace game {

struct LevelReport {
  std::string scene;
  int levelNumber = 0;
  std::string road;            ///< the road template's root name
  float distance = 0;          ///< metres the road mover carried the monster
  float seconds = 0;           ///< game time from the start touch to the end of the road
  float playSeconds = 0;       ///< game time from the start touch to the win (or the last look)
  float finalSize = 0;
  int finalStage = 0;
  int maxStage = 0;
  int pickupsCollected = 0;
  int pickupsTotal = 0;
  int coinsCollected = 0;
  int coinsTotal = 0;
  int levelMoney = 0;          ///< the level's money when last seen
  int obstaclesHit = 0;        ///< collisions the level counted
  int propsSmashed = 0;        ///< of the road's prop set
  int propsTotal = 0;
  int multiplier = 0;          ///< the money multiplier fixed when the fight was won; 0 if it was not
  bool reachedEnd = false;     ///< the end of the last road part
  std::string category;        ///< the catalogue entry's: Normal, Bonus, Boss or IO
  bool won = false;            ///< the fight (or the bonus finish) was won
  int coinsAtWin = 0;          ///< the level's money when it was won, before the pay-out
  int deaths = 0;              ///< knock-outs
  int revives = 0;
  // Arena levels: the rivals there were, how many the monster ate, its power at the end.
  int rivalsTotal = 0;
  int rivalsEaten = 0;
  int arenaPower = 0;
  // Filled when the bot has left the level through its screens: what the store holds then,
  // and what the bot did on the level's screens.
  bool left = false;
  int walletAfter = 0;
  int forceUpgrades = 1, coinUpgrades = 1;
  int upgradesBought = 0;      ///< on this level's start menu
  int spentOnUpgrades = 0;
  bool doubled = false;        ///< the pay-out's video was watched to its end
  int monstersUnlocked = 0, hatsUnlocked = 0;  ///< in the collections afterwards
  std::vector<std::string> partsRidden;  ///< road parts in the order the mover took them
  std::vector<std::string> hubEvents;    ///< the level hub's events in the order raised
};

/// One line per level, for the command line.
std::string FormatReports(const std::vector<LevelReport>& reports);

}  // namespace game
