/*
 * Fills a strip of cells with consecutive level numbers around the current level, and gives each
 * the picture of its level kind. OnCreated fetches the level and the catalogue and picks the cell
 * for the current level; OnFirstFrame then writes the cells, by which time they have looked up
 * their own components.
 */
#include <game/hud/LevelProgressCounter.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <game/hud/CellLevels.h>
#include <game/levels/Level.h>
#include <game/levels/LevelData.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/Levels.h>

#include <exception>

namespace game {

void LevelProgressCounter::Fields(engine::FieldVisitor& f) {
  f("_cellLevels", _cellLevels)("_lockedColor", _lockedColor);
}

void LevelProgressCounter::OnCreated() {
  if (LevelInitializer* init = engine::FindObjectOfType<LevelInitializer>()) {
    try {
      _levels = init->levels();
      _level = init->Initialize();
    } catch (const std::exception&) {
      // A scene without a catalogue: reported before the first frame, below.
      _levels = nullptr;
    }
  }
  if (!_level) return;
  const int number = _level->number();
  _currentCellNumber = number <= 1 ? 0 : number == 2 ? 1 : 2;
}

void LevelProgressCounter::OnFirstFrame() {
  if (!_levels || !_level) {
    engine::Log::Exception(gameObject()->path() + ": LevelProgressCounter: NullReferenceException: _levels");
    return;
  }
  const int cells = static_cast<int>(_cellLevels.size());
  // On level 7 the current cell is 2, so the cells read 5, 6, 7, 8 and so on; on level 1 they
  // start at 1.
  for (int i = 0; i < cells; ++i)
    if (CellLevels* cell = _cellLevels[i].get()) cell->ChangedNumberLevel(_level->number() + i - _currentCellNumber);

  const int count = _levels->count();
  int index = _level->index() - _currentCellNumber;
  // Steps back past the start of the catalogue to its end: with 10 levels and index 0 in cell 2,
  // -2 becomes 8, and the cells take 8, 9, 0, 1. With fewer than two levels adding the count could
  // still leave a negative index, so it starts at 0.
  if (index < 0) index = count < 2 ? 0 : index + count;
  for (int i = 0; i < cells; ++i) {
    if (index >= count) index = 0;
    // An empty catalogue has no entry to read, so its cells fall back to the normal kind.
    const Category category = index < count ? _levels->GetLevelDataByIndex(index).category() : Category::Normal;
    if (CellLevels* cell = _cellLevels[i].get()) cell->ChangeCategoryLevel(category);
    ++index;
  }

  for (int i = _currentCellNumber + 1; i < cells; ++i)
    if (CellLevels* cell = _cellLevels[i].get()) cell->ChangedColor(_lockedColor);
  if (_currentCellNumber < cells)
    if (CellLevels* cell = _cellLevels[_currentCellNumber].get()) cell->StartMoveAnimation();
}

}  // namespace game

using game::LevelProgressCounter;
ENGINE_REGISTER_COMPONENT(LevelProgressCounter)
