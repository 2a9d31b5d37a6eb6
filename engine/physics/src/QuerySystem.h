#pragma once
// Ray and overlap queries against the colliders in the world.
#include "WorldState.h"

#include <vector>

#include <memory>

class btCollisionShape;
class btTransform;
struct btDbvtNode;
template <typename T>
class btAlignedObjectArray;

namespace engine::physics_detail {

class QuerySystem {
 public:
  explicit QuerySystem(WorldState& state);
  ~QuerySystem();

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
  // Kept between queries: Bullet's own box test allocates a traversal stack on every call.
  std::unique_ptr<btAlignedObjectArray<const btDbvtNode*>> _stack;
};

}  // namespace engine::physics_detail
