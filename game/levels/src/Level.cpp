/*
 * Tracks the player's progress as a level number that keeps growing and a catalogue index that
 * wraps around, so play goes on after the last entry.
 */
#include <engine/platform/Log.h>
#include <game/levels/ISaveLoadVisitor.h>
#include <game/levels/Level.h>
#include <game/levels/Levels.h>

#include <stdexcept>
#include <string>

namespace game {

Level::Level(const Levels* levels) : _levels(levels) {
  if (!levels) throw std::invalid_argument("levels");
}

const LevelData& Level::data() const { return _levels->GetLevelDataByIndex(_index); }

void Level::SetIndexBy(int levelNumber) {
  if (levelNumber <= 0) throw std::out_of_range("levelNumber");
  const int count = _levels->count();
  if (count == 0) throw std::logic_error("An empty level catalogue cannot be played.");
  _number = levelNumber;
  // Numbers start at 1 and indexes at 0: with 5 entries, level 5 gives index 4 and level 7 gives
  // index 1.
  _index = (levelNumber - 1) % count;
}

void Level::Next() {
  const int count = _levels->count();
  if (count == 0) throw std::logic_error("An empty level catalogue cannot be played.");
  _number += 1;
  _index = _index + 1 >= count ? 0 : _index + 1;
}

void Level::Load(ISaveLoadVisitor& visitor) {
  const LevelRecord stored = visitor.Load(LevelRecord{_number, _index});
  // Checked before either field is written, so a rejected record changes nothing.
  if (stored.number < 1) {
    engine::Log::Warning("Saved level number " + std::to_string(stored.number) + " cannot be played; keeping level " +
                         std::to_string(_number));
    return;
  }
  _index = stored.index;
  _number = stored.number;
  // The catalogue may have fewer entries than when the record was saved; the number is kept and
  // play resumes at the first entry.
  if (_index < 0 || _index >= _levels->count()) _index = 0;
}

void Level::Save(ISaveLoadVisitor& visitor) { visitor.Save(LevelRecord{_number, _index}); }

}  // namespace game
