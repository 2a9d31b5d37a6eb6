/*
 * Builds a level from a randomly drawn road and boss. Each pool has its own bag that is emptied
 * before it is refilled, so with 3 roads every 3 draws use each road once.
 */
#include <engine/core/Random.h>
#include <game/levels/LevelCreator.h>

#include <algorithm>

using game::LevelCreator;

namespace game {

LevelData LevelCreator::Create() {
  engine::Template* road = GetRandom(_roads, _randomRoads);
  engine::Template* boss = GetRandom(_bosses, _randomBosses);
  return LevelData(boss, road);
}

engine::Template* LevelCreator::GetRandom(const Pool& allItems, std::optional<Bag>& bag) {
  if (!bag) bag.emplace();
  if (bag->empty())
    for (const auto& item : allItems) bag->push_back(item.get());
  // Still empty after refilling means the pool itself is empty; the level then gets a null
  // template.
  if (bag->empty()) return nullptr;
  engine::Template* item = (*bag)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bag->size())))];
  // Removes one entry only, so a template listed twice in the pool comes up twice per round.
  bag->erase(std::find(bag->begin(), bag->end(), item));
  return item;
}

}  // namespace game

ENGINE_REGISTER_ASSET(LevelCreator)
