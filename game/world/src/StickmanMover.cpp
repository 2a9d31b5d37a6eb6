/*
 * Passes a target point to the navigation agent, and does nothing when no agent is set.
 */
#include <game/world/StickmanMover.h>

#include <engine/navigation/NavMeshAgent.h>

namespace game {

void StickmanMover::SetMovingPoint(engine::Vector3 point) {
  if (_agent) _agent->SetDestination(point);
}

}  // namespace game
