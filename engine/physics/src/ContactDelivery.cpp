// Contacts are buffered while the world steps and delivered once the transforms have
// caught up, so callbacks see the poses of this step and may change anything. Before every
// single callback both colliders are checked again (in full only when some collider was
// taken out since the last check): one that was disabled, deactivated or destroyed by an
// earlier callback hears nothing more.
#include "PhysicsSystemImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider.h>
#include <engine/physics/IJointBreakReceiver.h>
#include <engine/physics/Joint.h>
#include <engine/physics/Rigidbody.h>

namespace engine {

void PhysicsSystem::Impl::Buffer(Kind kind, const ContactReport& r) {
  auto* a = static_cast<Collider*>(r.self.colliderUserData);
  auto* b = static_cast<Collider*>(r.other.colliderUserData);
  if (!a || !b) return;
  const int n = r.contactCount();
  contacts.push_back({kind, r.self.collider, r.other.collider, a, b, a->_generation, b->_generation,
                      r.relativeVelocity, static_cast<uint32_t>(points.size()), static_cast<uint32_t>(n)});
  for (int i = 0; i < n; ++i) points.push_back(r.GetContact(i));
}

void PhysicsSystem::Impl::Buffer(Kind kind, const TriggerContact& t) {
  auto* a = static_cast<Collider*>(t.self.colliderUserData);
  auto* b = static_cast<Collider*>(t.other.colliderUserData);
  if (!a || !b) return;
  contacts.push_back({kind, t.self.collider, t.other.collider, a, b, a->_generation, b->_generation, {}, 0, 0});
}

void PhysicsSystem::Impl::OnJointBreak(JointId id, void* userData) {
  if (userData) breaks.push_back({id, static_cast<Joint*>(userData)});
}

bool PhysicsSystem::Impl::Live(const Contact& c) const {
  // The id check comes first: a destroyed collider's id is stale before its memory goes.
  auto side = [this](ColliderId id, const Collider* col, uint32_t generation) {
    return world.IsValid(id) && col->_id == id && col->_generation == generation && col->isActiveAndEnabled();
  };
  return side(c.a, c.colliderA, c.generationA) && side(c.b, c.colliderB, c.generationB);
}

bool PhysicsSystem::Impl::StillLive(const Contact& c, uint64_t& checked) const {
  if (checked == removals) return true;
  if (!Live(c)) return false;
  checked = removals;
  return true;
}

void PhysicsSystem::Impl::DeliverContacts() {
  // Indexing: no step runs during delivery, so the buffer does not change under the walk.
  for (size_t i = 0; i < contacts.size(); ++i) {
    const Contact c = contacts[i];
    uint64_t checked = removals - 1;  // checked in full before the first callback
    DeliverSide(c, false, checked);
    DeliverSide(c, true, checked);
  }
}

void PhysicsSystem::Impl::DeliverSide(const Contact& c, bool fromB, uint64_t& checked) {
  if (!StillLive(c, checked)) return;
  Collider* self = fromB ? c.colliderB : c.colliderA;
  Collider* other = fromB ? c.colliderA : c.colliderB;
  Collision record;
  record.collider = other;
  record.gameObject = other->gameObject();
  record.rigidbody = other->_rigidbody;
  record.transform = other->_rigidbody ? other->_rigidbody->transform() : other->transform();
  record.thisCollider = self;
  record.relativeVelocity = fromB ? -c.relativeVelocity : c.relativeVelocity;
  const ContactPoint* first = points.data() + c.firstPoint;
  if (!fromB) {
    record.contacts = {first, c.pointCount};
  } else {
    flipped.assign(first, first + c.pointCount);
    for (ContactPoint& p : flipped) p.normal = -p.normal;
    record.contacts = {flipped.data(), flipped.size()};
  }
  // Decided before the first callback: after it, only Live() may touch the colliders.
  Rigidbody* rb = self->_rigidbody;
  GameObject* bodyObject = rb && rb->gameObject() != self->gameObject() ? rb->gameObject() : nullptr;
  Send(c, self->gameObject(), record, other, checked);
  if (bodyObject && StillLive(c, checked) && self->_rigidbody == rb) Send(c, bodyObject, record, other, checked);
}

void PhysicsSystem::Impl::Send(const Contact& c, GameObject* go, const Collision& record, Collider* other,
                               uint64_t& checked) {
  // Index 0 is the Transform. Both colliders being live also keeps `go` alive: it carries
  // the receiving collider or the body that collider is attached to.
  for (size_t i = 1;; ++i) {
    if (!StillLive(c, checked) || i >= go->componentCount()) return;
    Component* target = go->componentAt(i);
    switch (c.kind) {
      case Kind::CollisionEnter: target->OnCollisionEnter(record); break;
      case Kind::CollisionStay: target->OnCollisionStay(record); break;
      case Kind::CollisionExit: target->OnCollisionExit(record); break;
      case Kind::TriggerEnter: target->OnTriggerEnter(other); break;
      case Kind::TriggerStay: target->OnTriggerStay(other); break;
      case Kind::TriggerExit: target->OnTriggerExit(other); break;
    }
  }
}

void PhysicsSystem::Impl::DeliverBreaks() {
  for (size_t i = 0; i < breaks.size(); ++i) {
    const Break b = breaks[i];
    if (!world.IsValid(b.id) || b.joint->_id != b.id) continue;
    Joint* joint = b.joint;
    joint->_broken = true;
    world.DestroyJoint(b.id);
    joint->_id = {};
    const float force = joint->_breakForce;
    Ref<GameObject> go(joint->gameObject());
    Ref<Joint> alive(joint);
    // Breaks are rare, so a type test per component is fine here.
    for (size_t k = 1; go && k < go->componentCount(); ++k) {
      if (auto* receiver = dynamic_cast<IJointBreakReceiver*>(go->componentAt(k))) receiver->OnJointBreak(force);
    }
    if (alive) Destroy(alive.get());
  }
}

}  // namespace engine
