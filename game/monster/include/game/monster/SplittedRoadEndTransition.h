#pragma once
// Fires when a split part of the road ends (`SplitPartOfRoadEnded`).
#include <game/monster/RoadTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class SplittedRoadEndTransition : public RoadTransition {
  ENGINE_TYPE(SplittedRoadEndTransition)
 protected:
  engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) override;
};

}  // namespace game
