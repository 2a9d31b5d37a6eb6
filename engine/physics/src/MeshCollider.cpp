/*
 * Supplies a triangle-mesh shape that points at the component's own mesh, so changes go through
 * SetMesh to reach ShapeChanged; NearestPoint clamps to the bounding box, not the triangles.
 */
#include <engine/core/Transform.h>
#include <engine/physics/MeshCollider.h>

namespace engine {

void MeshCollider::SetMesh(const MeshData& mesh) {
  _mesh = mesh;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const { return TriangleMeshShape{&_mesh}; }

bool MeshCollider::ShapeFields(FieldVisitor&) { return false; }

Vector3 MeshCollider::NearestPoint(Vector3 position) const {
  Bounds b = bounds();
  return Vector3::Max(b.min(), Vector3::Min(b.max(), position));
}

}  // namespace engine

using engine::MeshCollider;
ENGINE_REGISTER_COMPONENT(MeshCollider)
