/*
 * Keeps a list of unlocked ids plus one selected id for air levels and one for the rest, and moves
 * all three through a visitor as one record. Changes stay in memory until Save is called.
 */
#include <game/economy/GlormCollection.h>
#include <game/levels/ISaveLoadVisitor.h>

#include <algorithm>

namespace game {

void GlormCollection::Select(const std::string& id, LevelType levelType) {
  // Every type other than Air shares the ground selection.
  if (levelType == LevelType::Air)
    _selectedAirId = id;
  else
    _selectedGroundId = id;
}

void GlormCollection::Unlock(const std::string& id) {
  if (!IsUnlocked(id)) _unlockedId.push_back(id);
}

bool GlormCollection::IsUnlocked(const std::string& id) const {
  return std::find(_unlockedId.begin(), _unlockedId.end(), id) != _unlockedId.end();
}

void GlormCollection::Load(ISaveLoadVisitor& visitor) {
  GlormCollectionRecord stored = visitor.Load(GlormCollectionRecord{_unlockedId, _selectedGroundId, _selectedAirId});
  _unlockedId.clear();
  // Refilling through Unlock drops repeats: a stored a, b, a becomes a, b.
  for (auto& id : stored.unlockedId) Unlock(id);
  _selectedGroundId = std::move(stored.selectedGroundId);
  _selectedAirId = std::move(stored.selectedAirId);
}

void GlormCollection::Save(ISaveLoadVisitor& visitor) {
  visitor.Save(GlormCollectionRecord{_unlockedId, _selectedGroundId, _selectedAirId});
}

}  // namespace game
