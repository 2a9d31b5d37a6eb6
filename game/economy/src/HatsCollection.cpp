/*
 * Keeps the unlocked hat ids without repeats, together with the selected one, and loads and saves
 * both as one record.
 */
#include <game/economy/HatsCollection.h>
#include <game/levels/ISaveLoadVisitor.h>

#include <algorithm>

namespace game {

void HatsCollection::Unlock(const std::string& id) {
  if (!IsUnlocked(id)) _unlockedId.push_back(id);
}

bool HatsCollection::IsUnlocked(const std::string& id) const {
  return std::find(_unlockedId.begin(), _unlockedId.end(), id) != _unlockedId.end();
}

// Clears the selection too, so no locked hat stays selected. The stored record changes only at the
// next Save.
void HatsCollection::LockAllHats() {
  _unlockedId.clear();
  _selectedId.clear();
}

void HatsCollection::Load(ISaveLoadVisitor& visitor) {
  HatsCollectionRecord stored = visitor.Load(HatsCollectionRecord{_unlockedId, _selectedId});
  _unlockedId.clear();
  // Unlock skips an id it already has, so repeats in the record are dropped.
  for (auto& id : stored.unlockedId) Unlock(id);
  _selectedId = std::move(stored.selectedId);
}

void HatsCollection::Save(ISaveLoadVisitor& visitor) { visitor.Save(HatsCollectionRecord{_unlockedId, _selectedId}); }

}  // namespace game
