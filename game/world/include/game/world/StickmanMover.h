#pragma once
// Sends a stick figure's navigation agent where its wandering wants it.
#include <engine/math/Vector.h>

namespace engine {
class NavMeshAgent;
}

namespace game {

class StickmanMover {
 public:
  explicit StickmanMover(engine::NavMeshAgent* agent) : _agent(agent) {}
  void SetMovingPoint(engine::Vector3 point);

 private:
  engine::NavMeshAgent* _agent;
};

}  // namespace game
