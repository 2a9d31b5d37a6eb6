#include "Catalogues.h"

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

Json Product(const MonsterProduct& m, bool starting) {
  return {{"_icon", ProductIconPath("Glorms", m.name)},
          {"_isUnlocked", starting},
          {"_isExclusive", m.earned},
          {"_glorm", m.path}};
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
               for (size_t i = 0; i < LaterLevels().size(); ++i) {
                 const LevelContent& l = LaterLevels()[i];
                 levels.push_back(Entry(l.bossPath, l.roadPath, l.stage, Category::Normal));
                 if (i < bonus.size()) levels.push_back(Entry(nullptr, bonus[i].roadPath, bonus[i].stage, Category::Bonus));
               }
               // After the ground levels, so a player's stored place in the catalogue stays put.
               for (const BonusContent& air : AirLevels())
                 levels.push_back(Entry(nullptr, air.roadPath, air.stage, Category::Bonus));
               return levels;
             }()}});
  out.Asset(RoadTestLevelsPath, "Levels",
            {{"_levels", Json::array({Entry(BossPath, RoadSmooth1Path, Stage::Level1, Category::Normal),
                                      Entry(nullptr, RoadCity1Path, Stage::BonusLevel1, Category::Bonus),
                                      Entry(BossPath, RoadSmooth1Path, Stage::Level1, Category::Normal)})}});
  // The first monster of each kind is owned from the start, so every road has a player; the
  // earned ones come from the win screen, the rest from the shop's random purchase.
  Json ground = Json::array(), air = Json::array();
  for (const MonsterProduct& m : MonsterProducts()) {
    Json& list = m.levelType == 1 ? air : ground;
    list.push_back(Product(m, list.empty()));
  }
  out.Asset(GlormProductsPath, "GlormProducts", {{"_ground", ground}, {"_air", air}});
}

}  // namespace contentgen
