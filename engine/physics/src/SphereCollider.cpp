/*
 * Supplies a sphere collider's shape, its editable fields and the nearest point on it.
 */
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/physics/SphereCollider.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const { return SphereShape{_center, _radius}; }

// Returns whether the visitor changed the centre or radius, by comparing them with copies taken
// before the visit.
bool SphereCollider::ShapeFields(FieldVisitor& f) {
  Vector3 center = _center;
  float radius = _radius;
  f("_center", _center)("_radius", _radius);
  return !(center == _center) || radius != _radius;
}

Vector3 SphereCollider::NearestPoint(Vector3 position) const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  float radius = std::fabs(_radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vector3 center = t->position() + t->rotation() * Vector3::Scale(_center, s);
  Vector3 d = position - center;
  float distance = d.magnitude();
  // Points inside come back unchanged. Outside, the offset is shortened to the radius: 5 away with
  // radius 2 scales it by 0.4. The distance exceeds the radius here, so it cannot be zero.
  if (distance <= radius) return position;
  return center + d * (radius / distance);
}

}  // namespace engine

using engine::SphereCollider;
ENGINE_REGISTER_COMPONENT(SphereCollider)
