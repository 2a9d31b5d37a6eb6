/*
 * Keeps a joint component's settings and has the physics joint made anew when they change.
 * OnEnabled registers the component with the physics system; most setters then go through Rebuild,
 * which drops the current joint and asks RefreshJoint for another. Before OnEnabled and after
 * OnDisabled the setters only store their value.
 */
#include "PhysicsSystemImpl.h"

#include <engine/core/Fields.h>
#include <engine/physics/Joint.h>
#include <engine/physics/Rigidbody.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Files cannot hold infinity (a writer turns it into null, which no longer loads), so an
// unbreakable joint reads and writes as the largest float.
constexpr float kLargest = std::numeric_limits<float>::max();
}  // namespace

Joint::Joint() = default;
// The physics joint goes in OnDisabled, which every enabled component gets before it goes.
Joint::~Joint() = default;

void Joint::Fields(FieldVisitor& f) {
  Rigidbody* connected = _connectedBody.unsafe();
  Vector3 anchor = _anchor;
  float breakForce = _breakForce;
  bool collide = _enableCollision;
  float shownBreakForce = std::isinf(_breakForce) ? kLargest : _breakForce;
  f("_connectedBody", _connectedBody)("_anchor", _anchor)("_breakForce", shownBreakForce)("_enableCollision",
                                                                                           _enableCollision);
  // The reverse of the substitution above, done before the comparison below, so an unbreakable
  // joint that was only visited does not count as changed.
  _breakForce = shownBreakForce >= kLargest ? kUnbreakable : shownBreakForce;
  // Called outside the condition, where short-circuiting could skip visiting the subclass's
  // fields.
  bool changed = JointFields(f);
  if (changed || connected != _connectedBody.unsafe() || !(anchor == _anchor) || breakForce != _breakForce ||
      collide != _enableCollision) {
    Rebuild();
  }
}

void Joint::OnEnabled() {
  _system = &PhysicsSystem::Get();
  _system->_impl->AddJoint(this);
}

void Joint::OnDisabled() {
  if (_system) _system->_impl->RemoveJoint(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  // Both checks are needed: for a destroyed body unsafe() still gives the old address while get()
  // gives null, so a new body at that address is not taken for the old one.
  if (_connectedBody.unsafe() == body && _connectedBody.get() == body) return;
  _connectedBody = body;
  if (_system && _listIndex >= 0) _system->_impl->RefreshJoint(this);
}

void Joint::SetAnchor(Vector3 anchor) {
  _anchor = anchor;
  Rebuild();
}

void Joint::SetBreakForce(float newtons) {
  _breakForce = newtons;
  Rebuild();
}

void Joint::SetEnableCollision(bool on) {
  _enableCollision = on;
  Rebuild();
}

bool Joint::isConnected() const { return _system && !_id.IsNull() && _system->_impl->world.IsValid(_id); }

void Joint::Rebuild() {
  if (!_system || _listIndex < 0) return;
  PhysicsWorld& w = _system->_impl->world;
  if (!_id.IsNull() && w.IsValid(_id)) w.DestroyJoint(_id);
  // RefreshJoint keeps a valid joint whose bodies are unchanged, so the old one must be gone
  // first.
  _id = {};
  _system->_impl->RefreshJoint(this);
}

PhysicsWorld* Joint::physicsWorld() const { return _system ? &_system->_impl->world : nullptr; }

}  // namespace engine
