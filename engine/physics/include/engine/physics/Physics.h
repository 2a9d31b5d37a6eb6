#pragma once
// Scene queries and world settings over the current world's physics components. Queries
// first apply what code moved since the last step, so they see the scene as it is now.
// Triggers are left out unless asked for, and so are bodies made on the PhysicsWorld directly
// (debris) rather than by components.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>
#include <engine/physics/ColliderDef.h>

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray hit.
struct ColliderHit {
  Vector3 point;                 ///< world metres
  Vector3 normal;                ///< unit surface normal at the hit
  float distance = 0;            ///< metres from the ray origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< the collider's body; null for a static collider
  Transform* transform = nullptr;  ///< the body's transform, else the collider's
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest collider along the ray within `maxDistance` metres.
  static bool Raycast(Vector3 origin, Vector3 direction, ColliderHit* hit = nullptr, float maxDistance = kInfinity,
                      LayerMask layers = kAllLayers, bool hitTriggers = false);
  /// Colliders overlapping the sphere, each once (set-up and occasional use: it allocates).
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layers = kAllLayers,
                                              bool hitTriggers = false);
  /// The same, appended to `results` (no allocation once it has room); returns how many.
  static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                           LayerMask layers = kAllLayers, bool hitTriggers = false);

  /// Colliders overlapping the box (half extents in metres, turned by `rotation`), appended.
  static int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<Collider*>& results,
                        LayerMask layers = kAllLayers, bool hitTriggers = false);
  /// Colliders overlapping the capsule with cap centres `point0` and `point1`, appended.
  static int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                            LayerMask layers = kAllLayers, bool hitTriggers = false);

  /// m/s²; default (0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  /// Whether colliders on two layers pass through each other (meant for set-up).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// What queries do first; call it after moving things if you read physics state directly.
  static void SyncTransforms();
};

}  // namespace engine
