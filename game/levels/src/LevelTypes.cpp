/*
 * Maps a Stage to its name by using the enum value as an index into a fixed table. SceneLoader
 * passes the result on as the name of the scene to load.
 */
#include <game/levels/LevelTypes.h>

#include <array>

namespace game {

std::string_view StageName(Stage stage) {
  // Position is the contract: the entry at i belongs to the Stage whose value is i, so a name
  // inserted or moved without the enum shifts the scenes that get loaded. Value 0 gives "Level1",
  // 6 gives "BonusLevel1" and 12 gives "IO_Level1".
  static constexpr std::array<std::string_view, 20> names = {"Level1",
                                                             "Level2",
                                                             "Level3",
                                                             "Level4",
                                                             "Level5",
                                                             "Level6",
                                                             "BonusLevel1",
                                                             "BonusLevel2",
                                                             "BonusLevel3",
                                                             "BonusLevel4",
                                                             "BonusLevel5",
                                                             "BonusLevel6",
                                                             "IO_Level1",
                                                             "IO_Level2",
                                                             "IO_Level_City",
                                                             "IO_Level_Military",
                                                             "IO_Level_Construction",
                                                             "IO_Level_Factory",
                                                             "IO_Level_Ship",
                                                             "IO_Level_Stadium"};
  const int i = static_cast<int>(stage);
  // Tested as a signed int, before the cast to size_t, so negative values are caught too; they and
  // values from 20 up give an empty view.
  if (i < 0 || i >= static_cast<int>(names.size())) return {};
  return names[static_cast<size_t>(i)];
}

}  // namespace game
