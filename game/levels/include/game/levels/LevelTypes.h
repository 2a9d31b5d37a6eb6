#pragma once
// The kinds that describe a level. Values are stored as 32-bit integers in
// catalogues and records, so members keep their numbers.
#include <string_view>

namespace game {

enum class Category : int { Normal = 0, Bonus = 1, Boss = 2, IO = 3 };

enum class LevelType : int { Ground = 0, Air = 1 };

/// The playable scenes; a member's name is the name of its scene file.
enum class Stage : int {
  Level1 = 0,
  Level2 = 1,
  Level3 = 2,
  Level4 = 3,
  Level5 = 4,
  Level6 = 5,
  BonusLevel1 = 6,
  BonusLevel2 = 7,
  BonusLevel3 = 8,
  BonusLevel4 = 9,
  BonusLevel5 = 10,
  BonusLevel6 = 11,
  IO_Level1 = 12,
  IO_Level2 = 13,
  IO_Level_City = 14,
  IO_Level_Military = 15,
  IO_Level_Construction = 16,
  IO_Level_Factory = 17,
  IO_Level_Ship = 18,
  IO_Level_Stadium = 19,
};

/// The scene name of a stage ("BonusLevel3"); empty for a value outside the enumeration.
std::string_view StageName(Stage stage);

}  // namespace game
