#include "Catalogues.h"

#include "Arenas.h"
#include "Fighters.h"
#include "Levels.h"
#include "Roads.h"

#include <game/levels/LevelTypes.h>

namespace contentgen {
namespace {

Json Entry(const char* boss, const char* road, game::Stage stage, game::Category category) {
  return {{"_boss", boss ? Json(boss) : Json(nullptr)},
          {"_road", road},
          {"_stage", static_cast<int>(stage)},
          {"_category", static_cast<int>(category)}};
}

Json Product(const char* glorm, bool earned = false) {
  // The earned ones show a crown on the win screen until the shop draws their portraits.
  return {{"_icon", earned ? "ui/sprites/crown" : ""}, {"_isUnlocked", !earned}, {"_isExclusive", earned}, {"_glorm", glorm}};
}

}  // namespace

void WriteCatalogues(ContentWriter& out) {
  using game::Category;
  using game::Stage;
  out.Asset(LevelsPath, "Levels",
            {{"_levels", [] {
               // Each boss level is followed by its bonus level; the last bonus level leads back
               // to the first boss level as the catalogue starts again.
               Json levels = Json::array({Entry(BossPath, RoadCity1Path, Stage::Level1, Category::Normal),
                                          Entry(nullptr, RoadCity2Path, Stage::BonusLevel1, Category::Bonus)});
               const auto& bonus = LaterBonusLevels();
               // The arenas come after the third bonus level (the seventh level a player meets),
               // then one after each later bonus level, and the rest at the end.
               const auto& arenas = ArenaLevels();
               size_t arena = 0;
               auto addArena = [&] {
                 const ArenaLevel& a = arenas[arena++];
                 const std::string road = a.roadPath();
                 levels.push_back(Entry(nullptr, road.c_str(), a.stage, Category::IO));
               };
               for (size_t i = 0; i < LaterLevels().size(); ++i) {
                 const LevelContent& l = LaterLevels()[i];
                 levels.push_back(Entry(l.bossPath, l.roadPath, l.stage, Category::Normal));
                 if (i < bonus.size()) levels.push_back(Entry(nullptr, bonus[i].roadPath, bonus[i].stage, Category::Bonus));
                 if (i >= 1 && arena < arenas.size()) addArena();
               }
               while (arena < arenas.size()) addArena();
               return levels;
             }()}});
  out.Asset(RoadTestLevelsPath, "Levels",
            {{"_levels", Json::array({Entry(BossPath, RoadSmooth1Path, Stage::Level1, Category::Normal),
                                      Entry(nullptr, RoadCity1Path, Stage::BonusLevel1, Category::Bonus),
                                      Entry(BossPath, RoadSmooth1Path, Stage::Level1, Category::Normal)})}});
  // One monster of each kind, owned from the start, so every road has a player; one more
  // of each kind is earned by wins.
  out.Asset(GlormProductsPath, "GlormProducts",
            {{"_ground", Json::array({Product(GroundGlormPath), Product(EarnedGroundGlormPath, true)})},
             {"_air", Json::array({Product(AirGlormPath), Product(EarnedAirGlormPath, true)})}});
}

}  // namespace contentgen
