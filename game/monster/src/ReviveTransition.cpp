/*
 * Fires the transition when the monster is revived, by hooking TryTransit to its Revived event or
 * taking it off again.
 */
#include <game/fight/Character.h>
#include <game/monster/ReviveTransition.h>

namespace game {

void ReviveTransition::Listen(Character& glorm, bool on) {
  if (on)
    glorm.Revived.Subscribe(this, &ReviveTransition::TryTransit);
  else
    glorm.Revived.Unsubscribe(this, &ReviveTransition::TryTransit);
}

}  // namespace game

using game::ReviveTransition;
ENGINE_REGISTER_COMPONENT(ReviveTransition)
