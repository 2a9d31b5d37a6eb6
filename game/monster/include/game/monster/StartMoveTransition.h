#pragma once
// Fires when road movement starts (`Moving`).
#include <game/monster/RoadTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class StartMoveTransition : public RoadTransition {
  ENGINE_TYPE(StartMoveTransition)
 protected:
  engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) override;
};

}  // namespace game
