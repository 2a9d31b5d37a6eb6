#pragma once
// The player's monsters: the ids unlocked, in the order of unlocking, and the
// selected monster for ground and for air levels. The owner saves it after changes.
#include <game/levels/ISavedObject.h>
#include <game/levels/LevelTypes.h>

#include <string>
#include <vector>

namespace game {

class GlormCollection final : public ISavedObject {
 public:
  int unlockedIdCount() const { return static_cast<int>(_unlockedId.size()); }
  const std::vector<std::string>& unlockedIds() const { return _unlockedId; }
  /// Empty while nothing is selected.
  const std::string& selectedGroundId() const { return _selectedGroundId; }
  const std::string& selectedAirId() const { return _selectedAirId; }

  void Select(const std::string& id, LevelType levelType);
  /// Appends `id` unless it is already there.
  void Unlock(const std::string& id);
  bool IsUnlocked(const std::string& id) const;

  /// A stored list that repeats an id keeps its first occurrence.
  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  std::vector<std::string> _unlockedId;
  std::string _selectedGroundId;
  std::string _selectedAirId;
};

}  // namespace game
