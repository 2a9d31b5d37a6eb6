#pragma once
// The player's hats: the ids unlocked and the selected one. The hat products save it
// after every change.
#include <game/levels/ISavedObject.h>

#include <string>
#include <vector>

namespace game {

class HatsCollection final : public ISavedObject {
 public:
  int unlockedIdCount() const { return static_cast<int>(_unlockedId.size()); }
  const std::vector<std::string>& unlockedIds() const { return _unlockedId; }
  /// Empty while nothing is selected.
  const std::string& selectedId() const { return _selectedId; }

  void Select(const std::string& id) { _selectedId = id; }
  /// Appends `id` unless it is already there.
  void Unlock(const std::string& id);
  bool IsUnlocked(const std::string& id) const;
  /// Forgets every unlock and the selection.
  void LockAllHats();

  /// A stored list that repeats an id keeps its first occurrence.
  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  std::vector<std::string> _unlockedId;
  std::string _selectedId;
};

}  // namespace game
