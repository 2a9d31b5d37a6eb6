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
  std::vector<std::string> partsRidden;  ///< road parts in the order the mover took them
  std::vector<std::string> hubEvents;    ///< the level hub's events in the order raised
};

/// One line per level, for the command line.
std::string FormatReports(const std::vector<LevelReport>& reports);

}  // namespace game
