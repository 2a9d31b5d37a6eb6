#pragma once
// Results and filters of ray and overlap queries.
#include <engine/math/Vector.h>
#include <engine/physics/ColliderDef.h>
#include <engine/physics/PhysicsIds.h>

namespace engine {

struct QueryFilter {
  LayerMask layers = kAllLayers;  ///< only colliders on these layers are hit
  bool includeTriggers = false;   ///< triggers are skipped unless asked for
};

struct RaycastHit {
  Vector3 point;              ///< world metres
  Vector3 normal;             ///< unit surface normal at the hit
  float distance = 0;         ///< metres from the ray origin
  ColliderId collider;
  BodyId body;                ///< null for a static collider
  void* colliderUserData = nullptr;
  void* bodyUserData = nullptr;
};

struct OverlapHit {
  ColliderId collider;
  BodyId body;
  void* colliderUserData = nullptr;
  void* bodyUserData = nullptr;
};

}  // namespace engine
