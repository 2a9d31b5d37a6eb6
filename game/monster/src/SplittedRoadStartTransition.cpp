/*
 * Makes the start of a split part of the road the trigger that RoadTransition listens to.
 */
#include <game/monster/IRoadMovementEvents.h>
#include <game/monster/SplittedRoadStartTransition.h>

namespace game {

engine::EventSink<>& SplittedRoadStartTransition::TriggerOf(IRoadMovementEvents& roadMovement) { return roadMovement.splitPartOfRoadStarted(); }

}  // namespace game

using game::SplittedRoadStartTransition;
ENGINE_REGISTER_COMPONENT(SplittedRoadStartTransition)
