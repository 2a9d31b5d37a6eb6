#pragma once
// Ray and overlap queries against the colliders in the world.
#include "WorldState.h"

#include <vector>

namespace engine::physics_detail {

class QuerySystem {
 public:
  explicit QuerySystem(WorldState& state) : _state(state) {}

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, const QueryFilter& filter);
  int OverlapSphere(Vector3 center, float radius, std::vector<OverlapHit>& results, const QueryFilter& filter);

 private:
  /// Bullet refreshes bounds at the start of a step; queries after it need them current.
  void RefreshBounds();

  WorldState& _state;
};

}  // namespace engine::physics_detail
