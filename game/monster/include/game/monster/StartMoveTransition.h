#pragma once
// Fires when road movement starts (`Moving`).
#include <game/monster/RoadTransition.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class StartMoveTransition : public RoadTransition {
  ENGINE_TYPE(StartMoveTransition)
 protected:
  engine::EventSink<>& TriggerOf(IRoadMovementEvents& roadMovement) override;
  // A finger that starts the level in its first frames starts the road before the monster's
  // machine is up; the monster must still set off.
  bool AlreadyTriggered(const IRoadMovementEvents& roadMovement) const override;
};

}  // namespace game
