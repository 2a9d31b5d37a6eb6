#include "ShapeBuilder.h"

#include "BulletConvert.h"

#include <engine/platform/Log.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

static_assert(sizeof(btScalar) == sizeof(float), "the mesh storage is declared as float in ShapeBuilder.h");

// Below this, shapes degenerate in the narrow phase; a zero-sized collider still has to work.
constexpr float kMinExtent = 1e-3f;
// Bullet's default margin; boxes keep it unless they are too thin for it.
constexpr float kBoxMargin = 0.04f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::unique_ptr<btCollisionShape> MakeBox(const BoxShape& box, Vector3 scale) {
  Vector3 half = Abs(Vector3::Scale(box.size, scale)) * 0.5f;
  half = Vector3::Max(half, {kMinExtent, kMinExtent, kMinExtent});
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; a margin thicker than half the box would eat it.
  float thinnest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
  return shape;
}

std::unique_ptr<btCollisionShape> MakeSphere(const SphereShape& sphere, Vector3 scale) {
  Vector3 s = Abs(scale);
  float radius = std::max(std::fabs(sphere.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  return std::make_unique<btSphereShape>(radius);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleShape& capsule, Vector3 scale) {
  Vector3 s = Abs(scale);
  int axis = static_cast<int>(capsule.direction);
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float radius = std::max(std::fabs(capsule.radius) * across, kMinExtent);
  // Our height runs cap to cap; Bullet's is the straight part between the cap centres.
  float straight = std::max(std::fabs(capsule.height) * along - 2.0f * radius, 0.0f);
  switch (capsule.direction) {
    case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case CapsuleDirection::Y: break;
  }
  return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace

ShapeSource ShapeSource::From(const ColliderShape& shape) {
  ShapeSource source;
  source.def = shape;
  const auto* meshShape = std::get_if<TriangleMeshShape>(&shape);
  if (!meshShape) return source;
  auto copy = std::make_shared<MeshSource>();
  if (meshShape->mesh) {
    const MeshData& mesh = *meshShape->mesh;
    copy->vertices = mesh.vertices;
    const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
    int dropped = 0;
    for (const auto& sub : mesh.submeshes) {
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) {
          ++dropped;
          continue;
        }
        copy->indices.insert(copy->indices.end(), {int(sub[i]), int(sub[i + 1]), int(sub[i + 2])});
      }
    }
    if (dropped > 0) Log::Error("MeshCollider: dropped " + std::to_string(dropped) + " triangles with bad indices");
  }
  source.def = TriangleMeshShape{};  // the caller's mesh need not outlive the call
  source.mesh = std::move(copy);
  return source;
}

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

BuiltShape BuiltShape::Build(const ShapeSource& source, Vector3 scale) {
  BuiltShape built;
  if (const auto* box = std::get_if<BoxShape>(&source.def)) {
    built._shape = MakeBox(*box, scale);
    built._offset = Vector3::Scale(box->center, scale);
  } else if (const auto* sphere = std::get_if<SphereShape>(&source.def)) {
    built._shape = MakeSphere(*sphere, scale);
    built._offset = Vector3::Scale(sphere->center, scale);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&source.def)) {
    built._shape = MakeCapsule(*capsule, scale);
    built._offset = Vector3::Scale(capsule->center, scale);
  } else if (source.mesh && !source.mesh->indices.empty()) {
    const MeshSource& mesh = *source.mesh;
    built._meshVertices.reserve(mesh.vertices.size() * 3);
    for (Vector3 v : mesh.vertices) {
      Vector3 s = Vector3::Scale(v, scale);
      built._meshVertices.insert(built._meshVertices.end(), {s.x, s.y, s.z});
    }
    built._meshIndices = mesh.indices;
    built._meshArray = std::make_unique<btTriangleIndexVertexArray>(
        int(built._meshIndices.size() / 3), built._meshIndices.data(), int(3 * sizeof(int)),
        int(mesh.vertices.size()), built._meshVertices.data(), int(3 * sizeof(float)));
    built._shape = std::make_unique<btBvhTriangleMeshShape>(built._meshArray.get(), true);
    built._concave = true;
  } else {
    Log::Warning("MeshCollider: mesh has no triangles; the collider will touch nothing");
    built._shape = std::make_unique<btEmptyShape>();
    built._concave = true;
  }
  return built;
}

}  // namespace engine::physics_detail
