#pragma once
// Collider shapes and what a collider is made of when created. Sizes are in the collider's
// own space and are multiplied by its scale, as the editor shows them.
#include <engine/math/MeshData.h>
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>
#include <engine/physics/PhysicsIds.h>

#include <variant>

namespace engine {

struct BoxShape {
  Vector3 center;                  ///< metres, offset in the collider's space
  Vector3 size{1, 1, 1};           ///< metres, full edge lengths
};

struct SphereShape {
  Vector3 center;
  float radius = 0.5f;             ///< metres; non-uniform scale uses the largest axis
};

enum class CapsuleDirection : uint8_t { X = 0, Y = 1, Z = 2 };

struct CapsuleShape {
  Vector3 center;
  float radius = 0.5f;             ///< metres; scaled by the larger of the two cross axes
  float height = 2.0f;             ///< metres, end to end including both caps
  CapsuleDirection direction = CapsuleDirection::Y;
};

/// A triangle mesh for static and kinematic colliders (dynamic bodies need convex shapes).
/// The world copies the triangles, so the mesh only has to live through the call.
struct TriangleMeshShape {
  const MeshData* mesh = nullptr;
};

/// A convex hull around points (debris pieces, props that roll): fit for dynamic bodies.
/// The world copies the points and drops the ones inside the hull.
struct ConvexHullShape {
  const Vector3* points = nullptr;  ///< metres, in the collider's space
  int count = 0;                    ///< at least 4 points that are not all on one plane
  /// The points are the hull's corners already (a fracture's pieces): the reduction, which
  /// costs more than the rest of making the collider, is skipped.
  bool cornersOnly = false;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, TriangleMeshShape, ConvexHullShape>;

inline constexpr int kLayerCount = 32;
/// Bit set of layers for queries: bit n stands for layer n.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

struct ColliderDef {
  ColliderShape shape = BoxShape{};
  /// The body it moves with; null makes a static collider placed in the world.
  BodyId body;
  Vector3 position;                ///< metres, relative to the body when attached, else world
  Quaternion rotation;             ///< relative to the body when attached, else world
  Vector3 scale{1, 1, 1};          ///< the collider transform's lossy scale
  bool isTrigger = false;          ///< reports overlaps instead of colliding
  bool enabled = true;
  int layer = 0;                   ///< 0..31, see PhysicsWorld::SetLayerCollision
  float friction = 0.6f;           ///< 0..1; a body with several colliders uses its first
  float bounciness = 0.0f;         ///< 0..1; a body with several colliders uses its first
  /// Contacts are tracked and reported only for pairs where at least one side asks.
  bool reportContacts = true;
  void* userData = nullptr;        ///< the owner (the collider component)
};

}  // namespace engine
