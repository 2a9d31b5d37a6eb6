/*
 * Fires when the road mover starts moving.
 */
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/StartMoveTransition.h>

namespace game {

engine::EventSink<>& StartMoveTransition::TriggerOf(IRoadMovementEvents& roadMovement) { return roadMovement.moving(); }

// Covers a mover that set off before this transition was listening, whose event would otherwise be
// missed.
bool StartMoveTransition::AlreadyTriggered(const IRoadMovementEvents& roadMovement) const {
  return roadMovement.IsMoving();
}

}  // namespace game

using game::StartMoveTransition;
ENGINE_REGISTER_COMPONENT(StartMoveTransition)
