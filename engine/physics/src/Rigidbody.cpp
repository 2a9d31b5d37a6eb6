/*
 * Ties the Rigidbody component to its body in the physics world. Settings live in the component's
 * fields, and Apply pushes those that differ from the last applied set once the body is live.
 * Velocity, pose and sleep calls go straight to the world while inWorld() holds; otherwise
 * velocities are held in start values and poses go to the Transform. OnEnabled must have set
 * _system before the world can be reached.
 */
#include "PhysicsSystemImpl.h"

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody.h>

namespace engine {

// Colliders may join a body mid-run (a part switched on); room for a few is made at load.
Rigidbody::Rigidbody() { _colliders.reserve(4); }
// The body goes in OnDestroyed (a deactivation only parks it).
Rigidbody::~Rigidbody() = default;

// The visitor may read or write the fields, so Apply follows every visit; after a pure read
// nothing differs and no world setter is called.
void Rigidbody::Fields(FieldVisitor& f) {
  f("_mass", _mass)("_drag", _drag)("_angularDrag", _angularDrag)("_useGravity", _useGravity)(
      "_isKinematic", _isKinematic)("_constraints", _constraints);
  Apply();
}

void Rigidbody::OnEnabled() {
  _system = &PhysicsSystem::Get();
  _system->_impl->AddBody(this);
}

void Rigidbody::OnDisabled() {
  // No system means the component was not enabled before, so there is no body to park or remove.
  if (!_system) return;
  // A deactivated object keeps its body parked for its next activation; a body switched
  // off on its own goes, so that the colliders below find their next body up.
  if (!gameObject()->activeInHierarchy()) _system->_impl->ParkBody(this);
  else _system->_impl->RemoveBody(this);
}

void Rigidbody::OnDestroyed() {
  if (_system) _system->_impl->RemoveBody(this);
}

// The values are matched by position, so their order must follow the members of Settings.
Rigidbody::Settings Rigidbody::Wanted() const {
  return {_mass, _drag, _angularDrag, _useGravity, _isKinematic, _constraints};
}

// Compares the fields with _applied one by one. Without a live body it leaves _applied alone, and
// the new values simply wait in the fields.
void Rigidbody::Apply() {
  if (!live()) return;
  PhysicsWorld& w = _system->_impl->world;
  Settings want = Wanted();
  // Only what changed: cloning reads the fields of live bodies, and setters wake bodies up.
  if (want.mass != _applied.mass) w.SetMass(_body, want.mass);
  if (want.drag != _applied.drag) w.SetDrag(_body, want.drag);
  if (want.angularDrag != _applied.angularDrag) w.SetAngularDrag(_body, want.angularDrag);
  if (want.useGravity != _applied.useGravity) w.SetUseGravity(_body, want.useGravity);
  if (want.constraints != _applied.constraints) w.SetConstraints(_body, want.constraints);
  if (want.isKinematic != _applied.isKinematic) {
    w.SetBodyType(_body, want.isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
    _wasAwake = true;
  }
  // Recorded last, after the comparisons above have used the old values; a second Apply with
  // unchanged fields then does nothing.
  _applied = want;
}

// Like the setters below, stores the value first, so that it is kept even when there is no live
// body to receive it.
void Rigidbody::SetMass(float kg) {
  _mass = kg;
  Apply();
}
void Rigidbody::SetUseGravity(bool on) {
  _useGravity = on;
  Apply();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  _isKinematic = kinematic;
  Apply();
}
void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  Apply();
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  Apply();
}
void Rigidbody::SetConstraints(BodyConstraints constraints) {
  _constraints = constraints;
  Apply();
}

// Out of the world this returns the stored start velocity, so a value set early reads back
// unchanged.
Vector3 Rigidbody::velocity() const {
  return inWorld() ? _system->_impl->world.GetLinearVelocity(_body) : _startVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (inWorld()) _system->_impl->world.SetLinearVelocity(_body, v);
  else _startVelocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
  return inWorld() ? _system->_impl->world.GetAngularVelocity(_body) : _startAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (inWorld()) _system->_impl->world.SetAngularVelocity(_body, w);
  else _startAngularVelocity = w;
}

// Unlike a velocity, a force given outside the world is dropped and not saved for later; the same
// holds for the torque and the other force calls.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (inWorld()) _system->_impl->world.AddForce(_body, force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (inWorld()) _system->_impl->world.AddTorque(_body, torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (inWorld()) _system->_impl->world.AddForceAtPosition(_body, force, worldPoint, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (!inWorld()) return;
  // The blast meets the body's shape: colliders enabled this frame must be in it.
  _system->_impl->RealizePending();
  _system->_impl->world.AddExplosionForce(_body, force, center, radius, upwardsModifier, mode);
}

Vector3 Rigidbody::position() const {
  return inWorld() ? _system->_impl->world.GetBodyPosition(_body) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  return inWorld() ? _system->_impl->world.GetBodyRotation(_body) : transform()->rotation();
}

// Sets the pose at once, passing the current rotation back in because the world takes both
// together. Outside the world the Transform is the only pose there is, so it is written instead,
// and _moved stays untouched.
void Rigidbody::SetPosition(Vector3 p) {
  if (!inWorld()) {
    transform()->SetPosition(p);
    return;
  }
  PhysicsWorld& w = _system->_impl->world;
  w.SetBodyPose(_body, p, w.GetBodyRotation(_body));
  _moved = true;
}

void Rigidbody::SetRotation(Quaternion q) {
  if (!inWorld()) {
    transform()->SetRotation(q);
    return;
  }
  PhysicsWorld& w = _system->_impl->world;
  w.SetBodyPose(_body, w.GetBodyPosition(_body), q);
  _moved = true;
}

// Goes through the world's own MovePosition and not SetBodyPose as SetPosition does; the fallback
// to the Transform is the same.
void Rigidbody::MovePosition(Vector3 p) {
  if (!inWorld()) {
    transform()->SetPosition(p);
    return;
  }
  _system->_impl->world.MovePosition(_body, p);
  _moved = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!inWorld()) {
    transform()->SetRotation(q);
    return;
  }
  _system->_impl->world.MoveRotation(_body, q);
  _moved = true;
}

// A body outside the world counts as sleeping, so callers need no separate check.
bool Rigidbody::IsSleeping() const { return !inWorld() || !_system->_impl->world.IsAwake(_body); }

void Rigidbody::Sleep() {
  if (inWorld()) _system->_impl->world.Sleep(_body);
}

void Rigidbody::WakeUp() {
  if (inWorld()) _system->_impl->world.WakeUp(_body);
}

}  // namespace engine

using engine::Rigidbody;
ENGINE_REGISTER_COMPONENT(Rigidbody)
