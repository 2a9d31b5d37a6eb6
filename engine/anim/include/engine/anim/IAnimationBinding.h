#pragma once
// Where sampled values go. The runtime resolves each animated (path, property) once when
// it is bound and afterwards only passes small handles, so the per-frame path does no lookups.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>

#include <cstdint>
#include <string_view>

namespace engine {

enum class AnimatedProperty : uint8_t { LocalPosition, LocalRotation, LocalScale, Active, Float };

struct AnimationTarget {
  std::string_view path;  ///< below the animated root, '/'-separated; "" = the root
  AnimatedProperty property = AnimatedProperty::Float;
  std::string_view floatName;  ///< only for AnimatedProperty::Float
};

/// A value travels as four floats: position and scale use xyz, rotation is the quaternion
/// (x, y, z, w), active is x (0 or 1; the runtime writes exactly 0 or 1), a named float is x.
class IAnimationBinding {
 public:
  static constexpr int InvalidHandle = -1;

  virtual ~IAnimationBinding() = default;
  /// A handle >= 0 for the target, or InvalidHandle when the object or property does not exist.
  virtual int Resolve(const AnimationTarget& target) = 0;
  /// Current value, read once at bind time: the pose that parts and components no state animates return to.
  virtual Vector4 GetValue(int handle) = 0;
  /// Called once per bound handle per update, after the state machines have advanced.
  virtual void SetValue(int handle, const Vector4& value) = 0;
};

inline Vector4 ToAnimatedValue(Vector3 v) { return {v.x, v.y, v.z, 0}; }
inline Vector4 ToAnimatedValue(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 AnimatedVector3(const Vector4& v) { return {v.x, v.y, v.z}; }
inline Quaternion AnimatedRotation(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace engine
