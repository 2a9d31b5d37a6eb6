#pragma once
// Rigid bodies: their Bullet objects, type, mass, damping, forces and poses. The solid
// colliders' shape is handed in by ColliderSystem through ReplaceShape.
#include "WorldState.h"

#include <engine/math/Bounds.h>

#include <memory>

class btCollisionShape;
class btCompoundShape;
class btTransform;

namespace engine::physics_detail {

class BodySystem {
 public:
  explicit BodySystem(WorldState& state) : _state(state) {}

  uint32_t Create(const BodyDef& def, BodyId* id);
  /// Colliders and joints of the body must be gone already.
  void Destroy(uint32_t slot);
  /// Takes the body out of Bullet for good, before the Bullet world goes away.
  void RemoveFromWorld(uint32_t slot);

  /// Removes the body from Bullet, swaps its shape, and adds it back: Bullet wants objects
  /// out of the world while their shape or type changes.
  void ReplaceShape(uint32_t slot, btCollisionShape* shape, std::unique_ptr<btCompoundShape> compound, int group,
                    int mask, float friction, float restitution);
  /// A parked body keeps its type request for later: it stays static until released.
  void SetType(uint32_t slot, BodyType type);
  void Park(uint32_t slot);
  void Release(uint32_t slot, const ReleaseDef& def);
  /// The body's shape changed size without being replaced: inertia and bounds follow.
  void ShapeResized(uint32_t slot);
  void SetMass(uint32_t slot, float mass);
  void SetUseGravity(uint32_t slot, bool on);
  void SetDrag(uint32_t slot, float drag, float angularDrag);
  void SetConstraints(uint32_t slot, BodyConstraints constraints);
  void SetGravity(Vector3 gravity);
  /// Bullet's damping is per second of a fixed step; recomputed when the step changes.
  void RetuneDamping();

  void SetLinearVelocity(uint32_t slot, Vector3 v);
  void SetAngularVelocity(uint32_t slot, Vector3 w);
  Vector3 LinearVelocity(uint32_t slot) const;
  Vector3 AngularVelocity(uint32_t slot) const;
  void AddForce(uint32_t slot, Vector3 force, ForceMode mode);
  void AddTorque(uint32_t slot, Vector3 torque, ForceMode mode);
  void AddForceAtPosition(uint32_t slot, Vector3 force, Vector3 point, ForceMode mode);
  void AddExplosionForce(uint32_t slot, float force, Vector3 center, float radius, float upwardsModifier,
                         ForceMode mode);

  void Teleport(uint32_t slot, Vector3 position, Quaternion rotation);
  void MovePosition(uint32_t slot, Vector3 position);
  void MoveRotation(uint32_t slot, Quaternion rotation);
  const btTransform& Transform(uint32_t slot) const;
  Bounds WorldBounds(uint32_t slot) const;

  bool IsAwake(uint32_t slot) const;
  void WakeUp(uint32_t slot);
  void Sleep(uint32_t slot);

  /// Remembers every dynamic body's velocity before a step, for impact velocities.
  void SnapshotVelocities();
  /// The velocity a contact report uses: before the step for dynamic bodies, the step's
  /// motion for kinematic ones.
  Vector3 ContactVelocity(uint32_t slot) const;

 private:
  void AddToWorld(uint32_t slot);
  void TrackMoving(uint32_t slot, bool moving);
  void ApplyMass(BodyRecord& body);
  void ApplyFactors(BodyRecord& body);
  void ApplyDamping(BodyRecord& body);
  void ApplyGravity(BodyRecord& body);

  WorldState& _state;
};

}  // namespace engine::physics_detail
