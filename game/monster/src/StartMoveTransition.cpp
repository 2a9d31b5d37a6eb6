#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/StartMoveTransition.h>

namespace game {

engine::EventSink<>& StartMoveTransition::TriggerOf(IRoadMovementEvents& roadMovement) { return roadMovement.moving(); }

}  // namespace game

using game::StartMoveTransition;
ENGINE_REGISTER_COMPONENT(StartMoveTransition)
