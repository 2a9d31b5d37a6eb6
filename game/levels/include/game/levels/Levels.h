#pragma once
// A level catalogue: the ordered entries the endless sequence of levels cycles through.
#include <engine/core/Assets.h>
#include <game/levels/LevelData.h>

#include <vector>

namespace game {

class Levels final : public engine::DataAsset {
  ENGINE_TYPE(Levels)

 public:
  int count() const { return static_cast<int>(_levels.size()); }
  /// Throws std::out_of_range("index") outside 0..count()-1.
  const LevelData& GetLevelDataByIndex(int index) const;
  /// Maintenance: removes every key from the preference store and writes it.
  void DeleteSave();

  void Fields(engine::FieldVisitor& f) override { f("_levels", _levels); }

 private:
  std::vector<LevelData> _levels;
};

}  // namespace game
