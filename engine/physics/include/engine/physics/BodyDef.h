#pragma once
// What a rigid body is made of when created. Defaults match a fresh editor rigid body.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>

#include <cstdint>

namespace engine {

enum class BodyType : uint8_t {
  Static,     ///< never moves; cheapest
  Kinematic,  ///< moved by MovePosition/MoveRotation, pushes dynamic bodies, ignores forces
  Dynamic,    ///< moved by forces, gravity and contacts
};

/// How AddForce/AddTorque interpret their vector.
enum class ForceMode : uint8_t {
  Force,           ///< newtons, spread over the next step: dv = F / m * dt
  Acceleration,    ///< m/s², spread over the next step, mass ignored: dv = a * dt
  Impulse,         ///< N·s, at once: dv = J / m
  VelocityChange,  ///< m/s, at once, mass ignored: dv = v
};

/// Axes a body may not move or turn about, in world axes (freeze flags).
enum class BodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = 0x07,
  FreezeRotation = 0x38,
  FreezeAll = 0x3f,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(BodyConstraints set, BodyConstraints flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vector3 position;                            ///< world metres; the centre of mass
  Quaternion rotation;
  Vector3 linearVelocity;                      ///< m/s
  Vector3 angularVelocity;                     ///< rad/s
  float mass = 1.0f;                           ///< kg, used while dynamic; typical 0.1..100
  bool useGravity = true;
  float drag = 0.0f;                           ///< 1/s; each step v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;                   ///< 1/s, as drag for the angular velocity
  BodyConstraints constraints = BodyConstraints::None;
  bool allowSleep = true;                      ///< a resting body stops simulating until touched
  float sleepLinearSpeed = 0.2f;               ///< m/s below which a body may fall asleep
  float sleepAngularSpeed = 0.3f;              ///< rad/s below which a body may fall asleep
  /// Starts parked: static and kept out of Bullet (no pairs, no per-step cost) until
  /// ReleaseBody makes it dynamic (pre-made debris).
  bool parked = false;
  void* userData = nullptr;                    ///< the owner (the rigid-body component)
};

/// What a parked body becomes when it is let go (PhysicsWorld::ReleaseBody).
struct ReleaseDef {
  int layer = -1;               ///< 0..31 for every collider of the body; -1 keeps their layers
  Vector3 linearVelocity;       ///< m/s it starts with (the intact body's, to inherit it)
  Vector3 impulse;              ///< N·s on top, through the centre of mass: dv = J / m
  Vector3 angularVelocity;      ///< rad/s about world axes (the spin)
};

}  // namespace engine
