#pragma once
// Joints between two bodies, or between a body and the world. The anchor is given in the
// first body's space; the connected side is anchored wherever that point is at creation,
// so a new joint holds the bodies as they are.
#include <engine/math/Vector.h>
#include <engine/physics/PhysicsIds.h>

#include <limits>

namespace engine {

inline constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

struct FixedJointDef {
  BodyId body;                          ///< the body carrying the joint
  BodyId connectedBody;                 ///< null holds the body to the world
  Vector3 anchor;                       ///< metres, in `body`'s space
  float breakForce = kUnbreakable;      ///< newtons; the joint breaks above it
  bool enableCollision = false;         ///< whether the two bodies still collide
  void* userData = nullptr;
};

enum class JointMotion : uint8_t { Locked, Limited, Free };

/// A spring towards a target plus an optional velocity motor on one degree of freedom.
struct JointDrive {
  float spring = 0;                     ///< N/m (or N·m/rad); 0 turns the spring off
  float damper = 0;                     ///< N·s/m (or N·m·s/rad)
  float target = 0;                     ///< metres, or degrees for angular axes
  float targetVelocity = 0;             ///< m/s, or degrees/s for angular axes
  float maxMotorForce = 0;              ///< N (or N·m) for the velocity motor; 0 turns it off
};

struct JointAxis {
  JointMotion motion = JointMotion::Free;
  float low = 0;                        ///< metres, or degrees for angular axes
  float high = 0;                       ///< used when motion is Limited
  JointDrive drive;
};

/// Which degree of freedom: the joint's own axes (primary, secondary, their cross product).
enum class JointDof : uint8_t { X = 0, Y = 1, Z = 2, AngularX = 3, AngularY = 4, AngularZ = 5 };

/// Six degrees of freedom, each locked, limited or free, with springs and drives. The
/// angular Y axis is limited to ±90 degrees at most.
struct ConfigurableJointDef {
  BodyId body;
  BodyId connectedBody;                 ///< null ties the body to the world
  Vector3 anchor;                       ///< metres, in `body`'s space
  Vector3 axis{1, 0, 0};                ///< primary (X) axis in `body`'s space
  Vector3 secondaryAxis{0, 1, 0};       ///< Y axis, made orthogonal to `axis`
  JointAxis linear[3];                  ///< X, Y, Z
  JointAxis angular[3];                 ///< twist about X, swing about Y and Z
  float breakForce = kUnbreakable;
  bool enableCollision = false;
  void* userData = nullptr;
};

}  // namespace engine
