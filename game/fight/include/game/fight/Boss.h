#pragma once
// The fighter at the end of a normal level. Its blows are not scaled: it deals its base
// damage every time.
#include <engine/core/TypeRegistry.h>
#include <game/fight/Character.h>

namespace game {

class Boss final : public Character {
  ENGINE_TYPE(Boss)
};

}  // namespace game
