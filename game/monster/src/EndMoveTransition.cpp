/*
 * Names the road mover's endReached as the event that triggers this transition; the base class
 * does the listening.
 */
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/EndMoveTransition.h>

namespace game {

engine::EventSink<>& EndMoveTransition::TriggerOf(IRoadMovementEvents& roadMovement) { return roadMovement.endReached(); }

}  // namespace game

using game::EndMoveTransition;
ENGINE_REGISTER_COMPONENT(EndMoveTransition)
