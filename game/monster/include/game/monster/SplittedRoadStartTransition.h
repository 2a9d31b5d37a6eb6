#pragma once
// Fires when a split part of the road begins (`SplitPartOfRoadStarted`).
#include <game/monster/RoadTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class SplittedRoadStartTransition : public RoadTransition {
  ENGINE_TYPE(SplittedRoadStartTransition)
 protected:
  engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) override;
};

}  // namespace game
