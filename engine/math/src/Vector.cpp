/*
 * Implements interpolation, stepping, projection and angle helpers for vectors and colours. The
 * functions keep no state, and angles are returned in degrees.
 */
#include <engine/math/Vector.h>

namespace engine {

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  // Landing on the target when it is within reach prevents overshoot, and the zero test keeps the
  // division below valid even for a negative maxDelta.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product gives the sign: from (1, 0) to (0, 1) is +90, the reverse is -90.
  float a = std::atan2(from.x * to.y - from.y * to.x, Dot(from, to));
  return a * Mathf::Rad2Deg;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  // Dividing by n's squared length lets n have any length: v = (3, 4, 0) on n = (2, 0, 0) gives n
  // * 1.5 = (3, 0, 0). A near-zero n gives zero, so ProjectOnPlane then returns v unchanged.
  return sq < Mathf::Epsilon ? Vector3{} : n * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // The clamp stops rounding from taking acos out of its domain.
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  // The axis only chooses the sign; the size is still the full angle between the vectors, not one
  // measured around the axis.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.sqrMagnitude();
  // Comparing squares saves the square root for vectors that are already short enough.
  return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
Vector3 Vector3::Reflect(Vector3 d, Vector3 n) { return d - n * (2.0f * Dot(d, n)); }

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
