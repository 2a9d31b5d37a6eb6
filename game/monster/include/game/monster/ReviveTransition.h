#pragma once
// Fires when the monster is revived (`Revived`).
#include <game/monster/FighterTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class ReviveTransition : public FighterTransition {
  ENGINE_TYPE(ReviveTransition)
 protected:
  void Listen(Character& glorm, bool on) override;
};

}  // namespace game
