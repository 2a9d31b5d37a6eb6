#pragma once
// Levels 2 to 6: for each its road (pieces, pick-ups, coins, barriers and a dense street of
// props), its colour style and its boss; and bonus levels 2 to 6, each a road of pick-ups,
// coins and barriers in a style of its own. Level 1 and the first bonus level are described
// beside the other shipped content (Roads.cpp, Props.cpp, Collectables.cpp, Scenes.cpp);
// these are built from the same road, prop, scene and boss builders, so whatever those add
// reaches every level.
#include "Collectables.h"
#include "ContentWriter.h"
#include "Props.h"
#include "RoadDesc.h"

#include <game/levels/LevelTypes.h>

#include <string>
#include <vector>

namespace contentgen {

struct StyleColors;

struct LevelContent {
  game::Stage stage;
  const char* roadPath;    ///< content path of the level's road template
  const char* bossPath;    ///< content path of the level's boss template
  float bossScale;         ///< the boss model's scale (level 1's boss: 3)
  int bossHealth, bossDamage;
  RoadDesc road;           ///< with its style
};

/// Levels 2 to 6 in play order.
const std::vector<LevelContent>& LaterLevels();

struct BonusContent {
  game::Stage stage;
  const char* roadPath;
  RoadDesc road;  ///< with its style
};

/// Bonus levels 2 to 6 in play order (the first plays City2, Roads.cpp).
const std::vector<BonusContent>& LaterBonusLevels();

/// The air levels (their roads are LevelType air), each played in one of the bonus levels'
/// scenes, after the ground levels in the catalogue.
const std::vector<BonusContent>& AirLevels();

/// The coins and barriers of piece `pieceNumber` (1-based) of a road planned here: a line
/// after each piece's pick-up, an arc into the next piece's lane, and early in the road a
/// barrier in the lane with an arc leading round it. Empty for any other road.
PieceItems PlannedRoadItems(const std::string& road, int pieceNumber);

/// The props of piece `pieceNumber` (1-based) of one of the later levels' roads; empty for
/// any other road.
std::vector<PropPlacement> LaterLevelProps(const std::string& road, int pieceNumber);

/// Level 1's props beyond its first street (City1's own table, Props.cpp): the lanes past the
/// first curve filled densely, so level 1 too grows mostly by smashing.
std::vector<PropPlacement> Level1DenseProps(int pieceNumber);

/// The later levels' own styles (the ones Styles.cpp does not write) and bosses.
void WriteLaterLevelStyles(ContentWriter& out);
void WriteLaterLevelBosses(ContentWriter& out);

}  // namespace contentgen
