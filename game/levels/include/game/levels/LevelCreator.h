#pragma once
// Composes a level description at random from pools of roads and bosses, drawing
// every item once before any comes again.
#include <engine/core/Assets.h>
#include <game/levels/LevelData.h>

#include <optional>
#include <vector>

namespace game {

class LevelCreator final : public engine::DataAsset {
  ENGINE_TYPE(LevelCreator)

 public:
  /// A new entry with the next road and boss from their bags (null from an empty pool).
  LevelData Create();

  void Fields(engine::FieldVisitor& f) override { f("_bosses", _bosses)("_roads", _roads); }

 private:
  using Pool = std::vector<engine::AssetRef<engine::Template>>;
  using Bag = std::vector<engine::Template*>;
  static engine::Template* GetRandom(const Pool& allItems, std::optional<Bag>& bag);

  Pool _bosses;
  Pool _roads;
  std::optional<Bag> _randomRoads;
  std::optional<Bag> _randomBosses;
};

}  // namespace game
