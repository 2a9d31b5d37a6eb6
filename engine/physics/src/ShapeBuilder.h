#pragma once
// Turns a collider's shape description and scale into a Bullet shape. The scale a shape is
// built at is baked into its dimensions, so every shape type scales as the editor shows it,
// including capsules and non-uniformly scaled spheres. Later scale changes (a growing
// monster) are applied to the same Bullet shape where its type can take them exactly, so
// the body around it is neither rebuilt nor re-inserted.
#include <engine/math/Vector.h>
#include <engine/physics/ColliderDef.h>

#include <memory>
#include <vector>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine::physics_detail {

/// A private copy of a mesh's triangles (or a hull's points), shared by every rebuild of
/// one collider.
struct MeshSource {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle, all in range; empty for a hull
};

/// The description kept for rebuilds: a mesh shape's triangles live in `mesh`.
struct ShapeSource {
  ColliderShape def = BoxShape{};
  std::shared_ptr<const MeshSource> mesh;
  /// Copies the triangles of a mesh shape, dropping those with out-of-range indices.
  static ShapeSource From(const ColliderShape& shape);
};

class BuiltShape {
 public:
  BuiltShape();
  BuiltShape(BuiltShape&&) noexcept;
  BuiltShape& operator=(BuiltShape&&) noexcept;
  ~BuiltShape();

  btCollisionShape* shape() const { return _shape.get(); }
  /// The shape's centre in the collider's space, scale applied.
  Vector3 offset() const { return _offset; }
  /// Triangle meshes cannot be dynamic and need their own inertia estimate.
  bool concave() const { return _concave; }

  static BuiltShape Build(const ShapeSource& source, Vector3 scale);
  /// Resizes the built shape in place for a new scale; false when its type cannot take
  /// that change exactly (the caller builds it anew).
  bool Rescale(const ShapeSource& source, Vector3 scale);

 private:
  // Declared before the shape: a mesh shape points into them, so they must outlive it.
  std::vector<float> _meshVertices;
  std::vector<int> _meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> _meshArray;
  std::unique_ptr<btCollisionShape> _shape;
  Vector3 _offset;
  Vector3 _builtScale{1, 1, 1};
  Vector3 _builtSize;  // what the scale was applied to: half extents, radius, (radius, straight)
  bool _concave = false;
};

}  // namespace engine::physics_detail
