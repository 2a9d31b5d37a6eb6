#pragma once
// Fires when the road's end is reached (`EndReached`).
#include <game/monster/RoadTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class EndMoveTransition : public RoadTransition {
  ENGINE_TYPE(EndMoveTransition)
 protected:
  engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) override;
};

}  // namespace game
