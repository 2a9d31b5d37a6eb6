#pragma once
// A triangle mesh in the object's space, for static and kinematic objects (a road, a
// terrain piece); dynamic bodies need convex shapes. The mesh is given at run time and
// copied, so its source may change or go away afterwards; giving it again rebuilds the
// collider (a road that rebuilt its mesh gives the new one).
#include <engine/core/TypeRegistry.h>
#include <engine/math/MeshData.h>
#include <engine/physics/Collider.h>

namespace engine {

class MeshCollider final : public Collider {
  ENGINE_TYPE(MeshCollider)
 public:
  /// Copies the triangles of every submesh; an empty mesh touches nothing.
  void SetMesh(const MeshData& mesh);
  const MeshData& sharedMesh() const { return _mesh; }

 protected:
  ColliderShape Shape() const override;
  bool ShapeFields(FieldVisitor& f) override;
  Vector3 NearestPoint(Vector3 position) const override;

 private:
  MeshData _mesh;
};

}  // namespace engine
