/*
 * Describes a box as centre and full size for the physics world, and answers nearest-point queries
 * from the transform alone. Setters store the new value before calling ShapeChanged, which reads
 * it back through Shape.
 */
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/physics/BoxCollider.h>

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const { return BoxShape{_center, _size}; }

// The copies taken before the visit show whether the visitor wrote anything, so merely reading the
// fields reports no change.
bool BoxCollider::ShapeFields(FieldVisitor& f) {
  Vector3 center = _center, size = _size;
  f("_center", _center)("_size", _size);
  return !(center == _center) || !(size == _size);
}

Vector3 BoxCollider::NearestPoint(Vector3 position) const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  Vector3 half = Vector3::Scale(Vector3{std::fabs(_size.x), std::fabs(_size.y), std::fabs(_size.z)} * 0.5f,
                                Vector3{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  Vector3 center = t->position() + t->rotation() * Vector3::Scale(_center, scale);
  // Only rotation is undone; scale is already in half, so clamping happens in world units.
  Vector3 local = Quaternion::Inverse(t->rotation()) * (position - center);
  Vector3 clamped = Vector3::Max(-half, Vector3::Min(half, local));
  return center + t->rotation() * clamped;
}

}  // namespace engine

using engine::BoxCollider;
ENGINE_REGISTER_COMPONENT(BoxCollider)
