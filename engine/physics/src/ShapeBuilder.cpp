/*
 * Builds Bullet collision shapes from engine shape descriptions, with the scale baked into their
 * dimensions. ShapeSource::From first takes a private copy of hull points or mesh triangles, so a
 * shape can be rebuilt after the caller's data is gone. BuiltShape::Build makes the Bullet shape
 * and records the scale and size it was built at. Rescale later stretches that same shape relative
 * to those records, and returns false when the caller must call Build again.
 */
#include "ShapeBuilder.h"

#include "BulletConvert.h"

#include <engine/platform/Log.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Build passes the vertex floats to Bullet by pointer, and Bullet reads them as btScalar; with a
// double btScalar it would misread the buffer.
static_assert(sizeof(btScalar) == sizeof(float), "the mesh storage is declared as float in ShapeBuilder.h");

// Below this, shapes degenerate in the narrow phase; a zero-sized collider still has to work.
constexpr float kMinExtent = 1e-3f;
// Bullet's default margin; boxes keep it unless they are too thin for it.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half extents after scaling, free of sign and zero: size (2, 1, 0) at scale (1, -2, 1) gives (1,
// 1, 0.001).
Vector3 BoxHalf(const BoxShape& box, Vector3 scale) {
  Vector3 half = Abs(Vector3::Scale(box.size, scale)) * 0.5f;
  return Vector3::Max(half, {kMinExtent, kMinExtent, kMinExtent});
}

// A Bullet sphere cannot become an ellipsoid, so the largest axis decides: radius 0.5 at scale (1,
// 2, -3) gives 1.5.
float SphereRadius(const SphereShape& sphere, Vector3 scale) {
  Vector3 s = Abs(scale);
  return std::max(std::fabs(sphere.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
}

// (radius, straight part between the cap centres): our height runs cap to cap.
Vector3 CapsuleSize(const CapsuleShape& capsule, Vector3 scale) {
  Vector3 s = Abs(scale);
  // The direction's numeric value doubles as the axis index, here and in Rescale, so the enum must
  // keep X, Y, Z as 0, 1, 2.
  int axis = static_cast<int>(capsule.direction);
  float along = s[axis];
  // The modulo picks the two other axes: for Y (1) these are Z (2) and X (0). The larger one sets
  // the radius.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float radius = std::max(std::fabs(capsule.radius) * across, kMinExtent);
  // Height 2 with radius 0.5 leaves a straight part of 1. Height 0.5 would leave -0.5, which is
  // clamped to 0, so the capsule becomes a sphere.
  float straight = std::max(std::fabs(capsule.height) * along - 2.0f * radius, 0.0f);
  return {radius, straight, 0};
}

std::unique_ptr<btCollisionShape> MakeBox(Vector3 half) {
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; a margin thicker than half the box would eat it.
  float thinnest = std::min({half.x, half.y, half.z});
  // A half extent of 1 keeps 0.04, while a plate with half thickness 0.02 gets 0.01.
  shape->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
  return shape;
}

// Takes the (radius, straight) pair from CapsuleSize; Bullet has a separate class for each axis,
// and the plain one runs along Y.
std::unique_ptr<btCollisionShape> MakeCapsule(CapsuleDirection direction, Vector3 size) {
  switch (direction) {
    case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(size.x, size.y);
    case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(size.x, size.y);
    case CapsuleDirection::Y: break;
  }
  return std::make_unique<btCapsuleShape>(size.x, size.y);
}

std::unique_ptr<btCollisionShape> MakeHull(const MeshSource& points, Vector3 scale, bool cornersOnly) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update for each point; recalcLocalAabb at the end does it
  // once, after the margin is set.
  for (Vector3 p : points.vertices) hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
  // Interior points cost every support query; keep the hull's corners only.
  if (!cornersOnly) hull->optimizeConvexHull();
  // The margin lies outside the points: a thin one keeps stacked pieces from floating apart.
  hull->setMargin(kHullMargin);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

ShapeSource ShapeSource::From(const ColliderShape& shape) {
  ShapeSource source;
  source.def = shape;
  if (const auto* hull = std::get_if<ConvexHullShape>(&shape)) {
    auto copy = std::make_shared<MeshSource>();
    // Null or empty input leaves a mesh with no vertices, which Build turns into an empty shape.
    if (hull->points && hull->count > 0) copy->vertices.assign(hull->points, hull->points + hull->count);
    source.def = ConvexHullShape{nullptr, 0, hull->cornersOnly};  // the caller's points need not outlive the call
    source.mesh = std::move(copy);
    return source;
  }
  const auto* meshShape = std::get_if<TriangleMeshShape>(&shape);
  if (!meshShape) return source;
  auto copy = std::make_shared<MeshSource>();
  if (meshShape->mesh) {
    const MeshData& mesh = *meshShape->mesh;
    copy->vertices = mesh.vertices;
    const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
    int dropped = 0;
    for (const auto& sub : mesh.submeshes) {
      // The condition i + 2 < size skips one or two leftover indices at the end of a submesh, so
      // every triangle read is complete.
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        // One bad index drops the whole triangle; Bullet would otherwise read past the vertex
        // buffer.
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
// Moving keeps the mesh pointers valid: a moved vector hands over its heap buffer, so the
// addresses held by the mesh array and shape do not change.
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

// Yields a shape for each kind of source. Hulls or meshes without enough data get a btEmptyShape,
// so callers still have a shape to attach.
BuiltShape BuiltShape::Build(const ShapeSource& source, Vector3 scale) {
  BuiltShape built;
  // Needed by Rescale, which works out hull factors from the scale baked into the points.
  built._builtScale = scale;
  if (const auto* box = std::get_if<BoxShape>(&source.def)) {
    built._builtSize = BoxHalf(*box, scale);
    built._shape = MakeBox(built._builtSize);
    built._offset = Vector3::Scale(box->center, scale);
  } else if (const auto* sphere = std::get_if<SphereShape>(&source.def)) {
    built._builtSize = {SphereRadius(*sphere, scale), 0, 0};
    built._shape = std::make_unique<btSphereShape>(built._builtSize.x);
    built._offset = Vector3::Scale(sphere->center, scale);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&source.def)) {
    built._builtSize = CapsuleSize(*capsule, scale);
    built._shape = MakeCapsule(capsule->direction, built._builtSize);
    built._offset = Vector3::Scale(capsule->center, scale);
  } else if (const auto* hull = std::get_if<ConvexHullShape>(&source.def)) {
    // Fewer than four points cannot enclose a volume.
    if (source.mesh && source.mesh->vertices.size() >= 4) {
      built._shape = MakeHull(*source.mesh, scale, hull->cornersOnly);
    } else {
      Log::Warning("ConvexHullShape: fewer than 4 points; the collider will touch nothing");
      built._shape = std::make_unique<btEmptyShape>();
    }
  } else if (source.mesh && !source.mesh->indices.empty()) {
    const MeshSource& mesh = *source.mesh;
    built._meshVertices.reserve(mesh.vertices.size() * 3);
    for (Vector3 v : mesh.vertices) {
      Vector3 s = Vector3::Scale(v, scale);
      built._meshVertices.insert(built._meshVertices.end(), {s.x, s.y, s.z});
    }
    built._meshIndices = mesh.indices;
    // The array stores pointers, not copies, so both vectors must be complete by now and must not
    // be resized while the shape lives.
    built._meshArray = std::make_unique<btTriangleIndexVertexArray>(
        int(built._meshIndices.size() / 3), built._meshIndices.data(), int(3 * sizeof(int)),
        int(mesh.vertices.size()), built._meshVertices.data(), int(3 * sizeof(float)));
    built._shape = std::make_unique<btBvhTriangleMeshShape>(built._meshArray.get(), true);
    built._concave = true;
  } else {
    Log::Warning("MeshCollider: mesh has no triangles; the collider will touch nothing");
    built._shape = std::make_unique<btEmptyShape>();
    // Still marked concave, so a mesh without triangles is treated like other meshes.
    built._concave = true;
  }
  return built;
}

// Factors are taken from the size or scale at build time, not from the last rescale, so repeated
// calls do not build up rounding errors. _builtSize and _builtScale therefore stay as they are,
// and the offset changes only when the resize succeeds.
bool BuiltShape::Rescale(const ShapeSource& source, Vector3 scale) {
  if (!_shape) return false;
  if (const auto* box = std::get_if<BoxShape>(&source.def)) {
    // A box built with half extents of 1 has margin 0.04: growing to 3 gives factor 3, while
    // shrinking below 0.08 is left to a rebuild.
    Vector3 half = BoxHalf(*box, scale);
    auto* shape = static_cast<btBoxShape*>(_shape.get());
    // The margin stays; a box shrunk below it would turn inside out.
    if (std::min({half.x, half.y, half.z}) < 2.0f * shape->getMargin()) return false;
    // Bullet's box scales its extents with the margin included, which is what we sized.
    shape->setLocalScaling(ToBt(Vector3(half.x / _builtSize.x, half.y / _builtSize.y, half.z / _builtSize.z)));
    _offset = Vector3::Scale(box->center, scale);
  } else if (const auto* sphere = std::get_if<SphereShape>(&source.def)) {
    // The radius is replaced outright; this sphere gets no local scaling, so nothing multiplies it
    // a second time.
    static_cast<btSphereShape*>(_shape.get())->setUnscaledRadius(SphereRadius(*sphere, scale));
    _offset = Vector3::Scale(sphere->center, scale);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&source.def)) {
    Vector3 size = CapsuleSize(*capsule, scale);
    // From (0.5, 1) to (1, 3) the radius factor is 2 and the straight factor 3, set on the
    // capsule's own axis.
    float radiusFactor = size.x / _builtSize.x;
    // Used when neither the built nor the new capsule has a straight part; it also avoids dividing
    // by zero.
    float straightFactor = radiusFactor;
    if (_builtSize.y > 0) {
      straightFactor = size.y / _builtSize.y;
    } else if (size.y > 0) {
      return false;  // no straight part to stretch
    }
    btVector3 factors(radiusFactor, radiusFactor, radiusFactor);
    factors[static_cast<int>(capsule->direction)] = straightFactor;
    _shape->setLocalScaling(factors);
    _offset = Vector3::Scale(capsule->center, scale);
  } else if (std::holds_alternative<ConvexHullShape>(source.def)) {
    // Too few points made this a btEmptyShape, which no scaling can turn into a hull.
    if (_shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) return false;
    Vector3 factors;
    for (int i = 0; i < 3; ++i) {
      // A zero or mirrored axis cannot be reached by Bullet's (positive) local scaling.
      if (!(_builtScale[i] != 0) || scale[i] / _builtScale[i] <= 0) return false;
      // The points already hold the built scale, so only the ratio is applied: built at 2 and now
      // 3 gives 1.5.
      factors[i] = scale[i] / _builtScale[i];
    }
    _shape->setLocalScaling(ToBt(factors));
  } else {
    return false;  // triangle meshes rebuild their tree anyway
  }
  return true;
}

}  // namespace engine::physics_detail
