#pragma once
// Contact reports delivered after each step. Each pair of colliders gets one report per
// step: Enter when it starts touching, Stay while it touches, Exit when it stops. A record
// is written from one side's point of view; Swapped() gives the other side's.
#include <engine/math/ContactPoint.h>
#include <engine/math/Vector.h>
#include <engine/physics/PhysicsIds.h>

namespace engine {


/// One participant of a contact.
struct ContactSide {
  ColliderId collider;
  BodyId body;                       ///< null for a static collider
  void* colliderUserData = nullptr;
  void* bodyUserData = nullptr;
};

class ContactReport {
 public:
  ContactSide self;
  ContactSide other;
  /// m/s: self's velocity minus other's, taken before the step (the impact velocity).
  Vector3 relativeVelocity;

  /// Contact points of this step (none in an Exit report).
  int contactCount() const { return _count; }
  ContactPoint GetContact(int i) const {
    ContactPoint p = _points[i];
    p.normal = p.normal * _normalSign;
    return p;
  }
  ContactReport Swapped() const {
    ContactReport c = *this;
    c.self = other;
    c.other = self;
    c.relativeVelocity = -relativeVelocity;
    c._normalSign = -_normalSign;
    return c;
  }

  ContactReport() = default;
  ContactReport(ContactSide a, ContactSide b, Vector3 relVel, const ContactPoint* points, int count)
      : self(a), other(b), relativeVelocity(relVel), _points(points), _count(count) {}

 private:
  const ContactPoint* _points = nullptr;  // owned by the world; valid during the callback
  int _count = 0;
  float _normalSign = 1.0f;
};

/// An overlap in which at least one of the two colliders is a trigger.
struct TriggerContact {
  ContactSide self;
  ContactSide other;
  TriggerContact Swapped() const { return {other, self}; }
};

/// Receives the reports of PhysicsWorld::Step. Callbacks may create, disable or destroy
/// bodies, colliders and joints; a collider that is disabled or destroyed gets no further
/// report for any pair. Step itself may not be called from a callback.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnCollisionEnter(const ContactReport&) {}
  virtual void OnCollisionStay(const ContactReport&) {}
  virtual void OnCollisionExit(const ContactReport&) {}
  virtual void OnTriggerEnter(const TriggerContact&) {}
  virtual void OnTriggerStay(const TriggerContact&) {}
  virtual void OnTriggerExit(const TriggerContact&) {}
  /// The joint exceeded its break force and no longer holds; its id stays valid until destroyed.
  virtual void OnJointBreak(JointId, void* /*userData*/) {}
};

}  // namespace engine
