#pragma once
// Ray and overlap queries against the colliders in the world.
#include "WorldState.h"

#include <vector>

class btCollisionShape;
class btTransform;

namespace engine::physics_detail {

class QuerySystem {
 public:
  explicit QuerySystem(WorldState& state) : _state(state) {}

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, const QueryFilter& filter);
  int OverlapSphere(Vector3 center, float radius, std::vector<OverlapHit>& results, const QueryFilter& filter);
  int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<OverlapHit>& results,
                 const QueryFilter& filter);
  int OverlapCapsule(Vector3 p0, Vector3 p1, float radius, std::vector<OverlapHit>& results, const QueryFilter& filter);

 private:
  /// Bullet refreshes bounds at the start of a step; queries after it need them current.
  /// Only what can have moved is refreshed: the awake moving bodies and their triggers.
  void RefreshBounds();
  int Overlap(btCollisionShape& shape, const btTransform& pose, std::vector<OverlapHit>& results,
              const QueryFilter& filter);

  WorldState& _state;
};

}  // namespace engine::physics_detail
