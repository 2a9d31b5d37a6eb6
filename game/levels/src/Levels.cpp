/*
 * Gives bounds-checked access to a catalogue's levels by zero-based index, and a method that
 * erases saved data.
 */
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/Levels.h>

#include <stdexcept>

using game::Levels;

namespace game {

const LevelData& Levels::GetLevelDataByIndex(int index) const {
  if (index < 0 || index >= count()) throw std::out_of_range("index");
  return _levels[static_cast<size_t>(index)];
}

void Levels::DeleteSave() {
  // Clears all preferences, not only the level progress.
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
}

}  // namespace game

ENGINE_REGISTER_ASSET(Levels)
ENGINE_REGISTER_METHOD(Levels, DeleteSave)
