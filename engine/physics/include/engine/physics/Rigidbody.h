#pragma once
// Puts its object under physics control. A dynamic body is moved by gravity, forces and
// contacts, and its transform follows after every step; moving that transform from code
// teleports it. A kinematic body follows its transform (sweeping there at the next step and
// pushing what it meets) or MovePosition/MoveRotation. Colliders on the object and on its
// children (up to a nearer Rigidbody) make up its shape. The body is made when the
// component is enabled and removed when it is disabled (parked, out of every pair, while
// its object is inactive); its centre of mass is the object's origin.
//   {"type": "Rigidbody", "fields": {"_mass": 2, "_isKinematic": true, "_constraints": 56}}
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/physics/BodyDef.h>
#include <engine/physics/PhysicsIds.h>

#include <vector>

namespace engine {

class Collider;
class PhysicsSystem;

class Rigidbody final : public Component {
  ENGINE_TYPE(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  /// kg, typical 0.1..100.
  float mass() const { return _mass; }
  void SetMass(float kg);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return _isKinematic; }
  /// Switching keeps the body and its contacts; a kinematic body stops.
  void SetIsKinematic(bool kinematic);
  /// 1/s; each step v *= 1 / (1 + drag * dt).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  /// 1/s, as drag for the spin; default 0.05.
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  /// World axes the body may not move or turn about.
  BodyConstraints constraints() const { return _constraints; }
  void SetConstraints(BodyConstraints constraints);

  /// m/s. Set on a disabled body, it is the velocity the body starts with.
  Vector3 velocity() const;
  void SetVelocity(Vector3 metresPerSecond);
  /// rad/s about world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);

  /// Pushes through the centre of mass; dynamic bodies only. VelocityChange and
  /// Acceleration ignore the mass; Force and Acceleration act over the next step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A blast at `center` falling off linearly to nothing at `radius` metres (0: no
  /// fall-off); `upwardsModifier` metres lowers the blast point to throw things up.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// The body's pose after the last step or move (the transform's while disabled).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Teleports; the transform follows after the next step.
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  /// Kinematic: sweeps there during the next step, pushing what it meets; the transform
  /// follows after the step. Dynamic: teleports.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  /// A sleeping body costs nothing until touched, pushed or woken.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 private:
  friend class PhysicsSystem;
  struct Settings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    BodyConstraints constraints = BodyConstraints::None;
  };
  Settings Wanted() const;
  void Apply();
  bool live() const { return _system && !_body.IsNull(); }
  /// Live and not parked: velocities and pushes reach the body (a parked one keeps them for its return).
  bool inWorld() const { return live() && !_parked; }

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  BodyConstraints _constraints = BodyConstraints::None;

  PhysicsSystem* _system = nullptr;
  BodyId _body;
  Settings _applied;
  Vector3 _startVelocity;
  Vector3 _startAngularVelocity;
  std::vector<Collider*> _colliders;  // attached to the body, enabled or not
  int _listIndex = -1;
  int _depth = 0;                     // parents above; poses are written parents first
  bool _moved = false;                // moved through this component since the last step
  bool _wasAwake = true;
  bool _parked = false;               // its object is inactive: the body waits out of Bullet
};

}  // namespace engine
