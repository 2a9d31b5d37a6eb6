/*
 * Tries its transition when the monster finishes a blow or is stunned; either event is dropped
 * unless the source state is active at that moment.
 */
#include <game/fight/Character.h>
#include <game/monster/EndFightTransition.h>

namespace game {

void EndFightTransition::Listen(Character& glorm, bool on) {
  if (on) {
    glorm.FinishAttacked.Subscribe(this, &EndFightTransition::TryTransit);
    glorm.Stunned.Subscribe(this, &EndFightTransition::TryTransit);
  } else {
    glorm.FinishAttacked.Unsubscribe(this, &EndFightTransition::TryTransit);
    glorm.Stunned.Unsubscribe(this, &EndFightTransition::TryTransit);
  }
}

}  // namespace game

using game::EndFightTransition;
ENGINE_REGISTER_COMPONENT(EndFightTransition)
