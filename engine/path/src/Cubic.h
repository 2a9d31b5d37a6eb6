#pragma once
// Cubic Bezier evaluation shared by the samplers.
#include <engine/math/Vector.h>

namespace engine::cubic {

inline Vector3 Point(const Vector3 p[4], float t) {
  float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

/// First derivative with respect to t (metres per unit t).
inline Vector3 Derivative(const Vector3 p[4], float t) {
  float u = 1.0f - t;
  return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

inline float ControlPolygonLength(const Vector3 p[4]) {
  return Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
}

}  // namespace engine::cubic
