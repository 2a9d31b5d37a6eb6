#pragma once
// One entry of a level catalogue: the scene to load, the road and boss placed in it,
// and what kind of level it is.
#include <engine/core/Assets.h>
#include <game/levels/LevelTypes.h>

namespace game {

class LevelData {
 public:
  LevelData() = default;
  /// Stage and category keep Level1 and Normal.
  LevelData(engine::Template* boss, engine::Template* road);

  const engine::Template* boss() const { return _boss.get(); }
  const engine::Template* road() const { return _road.get(); }
  Stage stage() const { return _stage; }
  Category category() const { return _category; }
  /// The road template's kind; Ground for an entry without a road or one that does not say.
  LevelType levelType() const;

  void Fields(engine::FieldVisitor& f) { f("_boss", _boss)("_road", _road)("_stage", _stage)("_category", _category); }

 private:
  engine::AssetRef<engine::Template> _boss;
  engine::AssetRef<engine::Template> _road;
  Stage _stage = Stage::Level1;
  Category _category = Category::Normal;
};

}  // namespace game
