#include "PhysicsSystemImpl.h"

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider.h>

namespace engine {

// The parents up to the body are recorded when the collider first enters the world, which
// for a part switched on mid-run (a new body shape) is in the middle of play: room is made
// with the component, at load.
Collider::Collider() { _chain.reserve(4); }
// Everything is released in OnDestroyed, which every enabled collider gets before it goes.
Collider::~Collider() = default;

void Collider::Fields(FieldVisitor& f) {
  bool trigger = _isTrigger;
  f("_isTrigger", _isTrigger);
  bool reshaped = ShapeFields(f);
  // Cloning reads the fields of live colliders too: rebuild only what really changed.
  if (trigger != _isTrigger && _system && !_id.IsNull()) _system->_impl->world.SetColliderTrigger(_id, _isTrigger);
  if (reshaped) ShapeChanged();
}

void Collider::OnEnabled() {
  _system = &PhysicsSystem::Get();
  _system->_impl->AddCollider(this);
}

void Collider::OnDisabled() {
  if (_system) _system->_impl->RemoveCollider(this);
}

void Collider::OnDestroyed() {
  if (_system) _system->_impl->DestroyCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_system && !_id.IsNull()) _system->_impl->world.SetColliderTrigger(_id, trigger);
}

void Collider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_system && !_id.IsNull()) _system->_impl->world.SetColliderShape(_id, Shape());
}

Rigidbody* Collider::attachedRigidbody() const {
  if (_system && _pendingIndex >= 0) _system->_impl->Realize(const_cast<Collider*>(this));
  return _rigidbody;
}

Bounds Collider::bounds() const {
  if (!_system || _listIndex < 0) return Bounds(transform()->position(), {});
  _system->_impl->SyncTransforms();
  if (_id.IsNull()) return Bounds(transform()->position(), {});
  return _system->_impl->world.GetColliderBounds(_id);
}

Vector3 Collider::ClosestPoint(Vector3 position) const { return NearestPoint(position); }

int Collider::layer() const { return gameObject()->layer; }

}  // namespace engine
