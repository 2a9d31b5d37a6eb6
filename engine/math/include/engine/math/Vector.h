/*
 * Small value types for positions, directions and colours, with the simple arithmetic inline and
 * the longer operations only declared. The float vectors compare with a tolerance while Vector2Int
 * and Color compare exactly, so == does not mean the same for all of them. Divisions and index
 * operators do no checking; normalized is the one that guards against a tiny length.
 */
#pragma once
// Vectors in the engine's frame: Y up, +Z forward, +X right (left-handed).
#include <engine/math/Mathf.h>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared length. (3, 4) gives 25, so test for a
  // distance of 5 with 25.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // (3, 4) becomes (0.6, 0.8). A vector of length 1e-5 or less gives zero instead of a division
    // by almost nothing, so the result is not unit length for every input.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  // There is no range check: every index other than 0 means y.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  // Positive when the two point broadly the same way, 0 when perpendicular, negative when opposed.
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
  // Multiplies component by component and stays a vector: (2, 3) and (4, 5) give (8, 15), where
  // Dot would give 23.
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  /// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
  static float SignedAngle(Vector2 from, Vector2 to);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
// Dividing by 0 is not caught and gives infinities or NaN.
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Changes a in place and returns it, so the result can be used in a larger expression.
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
/// Equal within 1e-5 (squared distance below 1e-10), like the editor compares.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected; it lands in the plane z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Same limit as Vector2: a length of 1e-5 or less gives zero, which callers that need a
    // direction must handle.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  // Unchecked: every index other than 0 and 1 means z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Explicit because it loses z, unlike the implicit way from Vector2.
  explicit constexpr operator Vector2() const { return {x, y}; }

  // For unit vectors this is the cosine of the angle between them; with one unit vector it is the
  // other's length along it.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product; in this left-handed frame Cross(up, forward) == right.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // For up (0, 1, 0) and forward (0, 0, 1), x is 1 * 1 - 0 * 0 = 1 and the rest is 0, which is
    // right. Swapping the arguments flips the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  /// Moves `current` towards `target` by at most `maxDelta` metres, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Component by component, as when applying a separate scale per axis.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  /// Unsigned angle in degrees between two directions.
  static float Angle(Vector3 from, Vector3 to);
  /// Angle in degrees from `from` to `to` about `axis`, positive clockwise when looking along the axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 Reflect(Vector3 dir, Vector3 normal);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
// As with Vector2, a zero divisor is not caught.
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
inline Vector3& operator/=(Vector3& a, float s) { return a = a / s; }
// True when the points are less than about 1e-5 apart. The tolerance is absolute: near 1000,
// neighbouring floats are about 6e-5 apart, so there it acts as an exact comparison. It is also
// not transitive, so it does not suit grouping or hashing.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// w starts at 0, so a point meant to be moved by a matrix's translation needs w = 1 set
// explicitly.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct Vector2Int {
  int x = 0, y = 0;
  // Integers carry no rounding error, so this comparison is exact.
  friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

/// RGBA colour, components 0..1.
struct Color {
  // Alpha starts at 1, so a default Color is opaque black, not the transparent clear().
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t);
  /// From 0xRRGGBB, opaque.
  static constexpr Color Hex(unsigned rgb, float a = 1.0f) {
    // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255, about 0.502, and b = 0. Bits above the
    // lowest 24 are masked off, so alpha comes only from the second argument.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  // Exact, unlike the float vectors: two colours that differ by a rounding error are not equal.
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
