#pragma once
// The player's position in the endless level sequence: a level number that grows
// for ever and the catalogue entry it plays, plus two counters of the current level
// that are never stored.
#include <game/levels/ISavedObject.h>

namespace game {

class Levels;
class LevelData;

class Level final : public ISavedObject {
 public:
  /// Level 1 at entry 0. Throws std::invalid_argument("levels") without a catalogue.
  explicit Level(const Levels* levels);

  /// The current entry; throws std::out_of_range("index") for an empty catalogue.
  const LevelData& data() const;
  int index() const { return _index; }
  int number() const { return _number; }
  int numberOfCollisions() const { return _numberOfCollisions; }
  int multiplier() const { return _multiplier; }
  const Levels* levels() const { return _levels; }

  /// Level `levelNumber` plays entry (levelNumber - 1) mod count. Throws
  /// std::out_of_range("levelNumber") for 0 or less, std::logic_error for an empty
  /// catalogue; nothing changes then.
  void SetIndexBy(int levelNumber);
  /// One level on, wrapping to entry 0 past the last one.
  void Next();
  void IncreaseCollisionCounter() { ++_numberOfCollisions; }
  void SetMultiplier(int multiplier) { _multiplier = multiplier; }

  /// Takes number and index from the store. An index outside the catalogue (it may
  /// have shrunk, or the device switched catalogues) becomes 0; a stored number below
  /// 1 is ignored with a warning, since no level could follow it.
  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  int _number = 1;
  int _index = 0;
  const Levels* _levels;
  int _numberOfCollisions = 0;
  int _multiplier = 0;
};

}  // namespace game
