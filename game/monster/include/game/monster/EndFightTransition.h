#pragma once
// Fires when the fight is over for the monster: its finishing blow (`FinishAttacked`)
// or its knock-out (`Stunned`).
#include <game/monster/FighterTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class EndFightTransition : public FighterTransition {
  ENGINE_TYPE(EndFightTransition)
 protected:
  void Listen(Character& glorm, bool on) override;
};

}  // namespace game
