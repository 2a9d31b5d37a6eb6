#pragma once
// The strip of level cells on the start screen: the current level with the ones before
// and after it, each showing its number and the kind of level the catalogue plays there;
// the levels still to come are tinted as locked.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <memory>
#include <vector>

namespace game {

class CellLevels;
class Level;
class Levels;

class LevelProgressCounter final : public engine::Component {
  ENGINE_TYPE(LevelProgressCounter)

 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Without a catalogue in the scene it logs a null-reference error naming "_levels" and
  /// leaves the cells as laid out.
  void OnCreated() override;
  void OnFirstFrame() override;

  /// 0 on level 1, 1 on level 2, 2 from level 3 on.
  int currentCellNumber() const { return _currentCellNumber; }

 private:
  std::vector<engine::Ref<CellLevels>> _cellLevels;
  engine::Color _lockedColor{0.55f, 0.55f, 0.6f, 1};
  std::shared_ptr<Level> _level;
  const Levels* _levels = nullptr;
  int _currentCellNumber = 0;
};

}  // namespace game
