/*
 * Gives each supported value type a tag and a pair of functions that pack it into a float array
 * and read it back. Tween::From and TweenManager::To pack typed values with them, and the
 * type-erased getters and setters convert on every call.
 */
#pragma once
// How each tweenable type travels through the untyped tween pool: as up to four
// floats. Ints ride as floats and are rounded on the way out.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace engine::tween_detail {

enum class ValueType : uint8_t { Float, Int, Vector2, Vector3, Color, Quaternion };

// Left undefined, so a type without a specialization has no traits and Tweenable is false for it.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
  static constexpr ValueType type = ValueType::Float;
  static void Pack(float v, float* o) { o[0] = v; }
  static float Unpack(const float* i) { return i[0]; }
};
template <>
struct ValueTraits<int> {
  static constexpr ValueType type = ValueType::Int;
  // A float holds whole numbers exactly up to 16777216; 16777217 comes back as 16777216.
  static void Pack(int v, float* o) { o[0] = static_cast<float>(v); }
  // Halves round away from zero, 2.5 to 3 and -2.5 to -3; a plain cast would turn 2.99 into 2.
  static int Unpack(const float* i) { return static_cast<int>(std::lround(i[0])); }
};
template <>
struct ValueTraits<Vector2> {
  static constexpr ValueType type = ValueType::Vector2;
  // Writes two floats only; Tween::From and TweenManager::To zero their arrays first, so the rest
  // stay 0.
  static void Pack(Vector2 v, float* o) { o[0] = v.x, o[1] = v.y; }
  static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <>
struct ValueTraits<Vector3> {
  static constexpr ValueType type = ValueType::Vector3;
  static void Pack(Vector3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct ValueTraits<Color> {
  static constexpr ValueType type = ValueType::Color;
  static void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct ValueTraits<Quaternion> {
  static constexpr ValueType type = ValueType::Quaternion;
  static void Pack(Quaternion v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
  static Quaternion Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

template <class T>
concept Tweenable = requires { ValueTraits<T>::type; };

/// The value type a getter returns.
template <class G>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<G&>>;

}  // namespace engine::tween_detail
