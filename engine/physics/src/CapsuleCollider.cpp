/*
 * Describes a capsule by centre, radius, total height and axis, and finds nearest points by
 * treating it as a segment with a radius around it. Setters and field visits only store values;
 * scale is applied when a nearest point is asked for.
 */
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider::SetDirection: axis must be 0, 1 or 2");
    return;
  }
  _direction = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  // A field visitor can write _direction without SetDirection's range check, so a bad value falls
  // back to axis 1 here and in NearestPoint.
  int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
  return CapsuleShape{_center, _radius, _height, static_cast<CapsuleDirection>(axis)};
}

bool CapsuleCollider::ShapeFields(FieldVisitor& f) {
  Vector3 center = _center;
  float radius = _radius, height = _height;
  int direction = _direction;
  f("_center", _center)("_radius", _radius)("_height", _height)("_direction", _direction);
  return !(center == _center) || radius != _radius || height != _height || direction != _direction;
}

Vector3 CapsuleCollider::NearestPoint(Vector3 position) const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
  float along = std::fabs(s[axis]);
  float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  float radius = std::fabs(_radius) * across;
  // Height includes both caps: height 2 and radius 0.5 at unit scale give a half segment of 0.5. A
  // height below twice the radius gives 0, which leaves a sphere.
  float half = std::max(0.0f, std::fabs(_height) * along * 0.5f - radius);
  Vector3 dir;
  dir[axis] = 1;
  Vector3 center = t->position() + t->rotation() * Vector3::Scale(_center, s);
  Vector3 worldDir = t->rotation() * dir;
  float k = std::clamp(Vector3::Dot(position - center, worldDir), -half, half);
  Vector3 onSegment = center + worldDir * k;
  Vector3 d = position - onSegment;
  float distance = d.magnitude();
  // Points inside come back unchanged, and a zero distance never reaches the division below.
  if (distance <= radius) return position;
  return onSegment + d * (radius / distance);
}

}  // namespace engine

using engine::CapsuleCollider;
ENGINE_REGISTER_COMPONENT(CapsuleCollider)
