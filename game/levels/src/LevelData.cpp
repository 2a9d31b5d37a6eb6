/*
 * Pairs a boss template with a road template and derives the level's type from the road.
 */
#include <engine/core/GameObject.h>
#include <game/levels/LevelData.h>
#include <game/levels/RoadContracts.h>

namespace game {

LevelData::LevelData(engine::Template* boss, engine::Template* road) {
  _boss.Set(boss);
  _road.Set(road);
}

LevelType LevelData::levelType() const {
  const engine::Template* road = _road.get();
  // A missing road, root or type component counts as a ground level.
  if (!road || !road->root()) return LevelType::Ground;
  const auto* source = road->root()->GetComponent<ILevelTypeSource>();
  return source ? source->levelType() : LevelType::Ground;
}

}  // namespace game
