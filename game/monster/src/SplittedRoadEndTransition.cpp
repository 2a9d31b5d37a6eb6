/*
 * Makes the end of a split part of the road the trigger that RoadTransition listens to.
 */
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/SplittedRoadEndTransition.h>

namespace game {

engine::EventSink<>& SplittedRoadEndTransition::TriggerOf(IRoadMovementEvents& roadMovement) { return roadMovement.splitPartOfRoadEnded(); }

}  // namespace game

using game::SplittedRoadEndTransition;
ENGINE_REGISTER_COMPONENT(SplittedRoadEndTransition)
