#pragma once
// On the root of every monster template (Glorm): the monster's permanent id, by which
// unlocks and selection are stored, and its kind.
#include <game/levels/LevelTypes.h>

#include <string>

namespace game {

class IMonsterTemplate {
 public:
  virtual ~IMonsterTemplate() = default;
  virtual const std::string& id() const = 0;
  virtual LevelType levelType() const = 0;
};

}  // namespace game
