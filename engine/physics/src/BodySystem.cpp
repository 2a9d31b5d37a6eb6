#include "BodySystem.h"

#include "BulletConvert.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

constexpr float kMinMass = 1e-6f;

// Our drag removes v * drag * dt per step (v *= 1 / (1 + drag * dt)); Bullet's damping
// multiplies by (1 - damping)^dt. Solving one for the other at the fixed step makes them agree.
float DragToBullet(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 InertiaOf(const btCollisionShape& shape, float mass) {
  btVector3 inertia(0, 0, 0);
  if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
    // A body without colliders still turns: give it the inertia of a half-metre ball.
    return btVector3(1, 1, 1) * (0.1f * mass);
  }
  if (shape.isConvex() || shape.isCompound()) {
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
  }
  // Triangle meshes have no volume; estimate from their box.
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  return btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
         (mass / 12.0f);
}

}  // namespace

uint32_t BodySystem::Create(const BodyDef& def, BodyId* id) {
  BodyRecord record;
  record.type = def.type;
  record.mass = std::max(def.mass, kMinMass);
  record.drag = std::max(def.drag, 0.0f);
  record.angularDrag = std::max(def.angularDrag, 0.0f);
  record.useGravity = def.useGravity;
  record.allowSleep = def.allowSleep;
  record.parked = def.parked;
  if (def.parked) record.type = BodyType::Static;
  record.constraints = def.constraints;
  record.userData = def.userData;
  // A live body may take on colliders mid-run (a part switched on); a parked piece keeps
  // the one it is made with.
  if (!def.parked) record.colliders.reserve(4);

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, _state.bullet.emptyShape(), btVector3(0, 0, 0));
  info.m_startWorldTransform = ToBt(def.position, def.rotation);
  info.m_linearSleepingThreshold = def.sleepLinearSpeed;
  info.m_angularSleepingThreshold = def.sleepAngularSpeed;
  record.rigidBody = std::make_unique<btRigidBody>(info);

  uint32_t slot = _state.bodies.Add(std::move(record), id);
  // Every body may be moving at once (a whole street's parked debris let go): the list is
  // sized with the bodies, so a release in the middle of play never grows it.
  if (_state.moving.capacity() < _state.bodies.Capacity())
    _state.moving.reserve(std::max<size_t>(64, 2 * static_cast<size_t>(_state.bodies.Capacity())));
  btRigidBody& rb = *_state.bodies[slot].rigidBody;
  rb.setUserIndex2(static_cast<int>(slot));  // lets the pair filter tell a body from its own triggers
  AddToWorld(slot);
  if (record.type == BodyType::Dynamic) {
    rb.setLinearVelocity(ToBt(def.linearVelocity) * rb.getLinearFactor());
    rb.setAngularVelocity(ToBt(def.angularVelocity) * rb.getAngularFactor());
  }
  return slot;
}

void BodySystem::Destroy(uint32_t slot) {
  RemoveFromWorld(slot);
  TrackMoving(slot, false);
  _state.bodies.Remove(slot);
}

void BodySystem::RemoveFromWorld(uint32_t slot) {
  btRigidBody* rb = _state.bodies[slot].rigidBody.get();
  if (rb && rb->isInWorld()) {
    _state.bullet.world().removeRigidBody(rb);
    ++_state.stats.broadphaseRemovals;
  }
}

void BodySystem::AddToWorld(uint32_t slot) {
  BodyRecord& body = _state.bodies[slot];
  btRigidBody& rb = *body.rigidBody;
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  ApplyMass(body);
  ApplyFactors(body);
  ApplyDamping(body);
  ApplyGravity(body);
  TrackMoving(slot, body.type != BodyType::Static && !body.parked);
  // A parked body stays out of Bullet: not in the broad phase, not in any of the loops
  // Bullet runs over its objects each step. Releasing it is its one insertion.
  if (body.parked) return;
  // Our own groups and masks: with Bullet's defaults, kinematic bodies never meet static
  // or other kinematic objects, and those contacts are needed.
  _state.bullet.world().addRigidBody(&rb, body.group, body.mask);
  ++_state.stats.broadphaseInsertions;
  switch (body.type) {
    case BodyType::Static: break;  // Bullet puts static bodies to sleep itself
    case BodyType::Kinematic: rb.forceActivationState(DISABLE_DEACTIVATION); break;
    case BodyType::Dynamic:
      rb.forceActivationState(body.allowSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
      rb.setDeactivationTime(0);
      break;
  }
  _state.boundsStale = true;
}

void BodySystem::TrackMoving(uint32_t slot, bool moving) {
  BodyRecord& body = _state.bodies[slot];
  auto& list = _state.moving;
  if (moving && body.movingIndex < 0) {
    body.movingIndex = static_cast<int32_t>(list.size());
    list.push_back(slot);
  } else if (!moving && body.movingIndex >= 0) {
    uint32_t last = list.back();
    list[body.movingIndex] = last;
    _state.bodies[last].movingIndex = body.movingIndex;
    list.pop_back();
    body.movingIndex = -1;
  }
}

void BodySystem::Park(uint32_t slot) {
  BodyRecord& body = _state.bodies[slot];
  if (body.parked) return;
  RemoveFromWorld(slot);
  body.parked = true;
  body.type = BodyType::Static;
  btRigidBody& rb = *body.rigidBody;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  AddToWorld(slot);  // settles flags and mass for a static body, and leaves it out
}

void BodySystem::Release(uint32_t slot, const ReleaseDef& def) {
  BodyRecord& body = _state.bodies[slot];
  btRigidBody& rb = *body.rigidBody;
  if (body.parked) {
    body.parked = false;
    body.type = BodyType::Dynamic;
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    AddToWorld(slot);
  } else if (body.type != BodyType::Dynamic) {
    return;
  }
  btVector3 v = ToBt(def.linearVelocity) + ToBt(def.impulse) / body.mass;
  rb.setLinearVelocity(v * rb.getLinearFactor());
  rb.setAngularVelocity(ToBt(def.angularVelocity) * rb.getAngularFactor());
  rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
  rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
  rb.activate(true);
}

void BodySystem::ApplyMass(BodyRecord& body) {
  btRigidBody& rb = *body.rigidBody;
  if (body.type == BodyType::Dynamic) {
    rb.setMassProps(body.mass, InertiaOf(*rb.getCollisionShape(), body.mass));
  } else {
    rb.setMassProps(0, btVector3(0, 0, 0));  // also flags the body static for Bullet
  }
  rb.updateInertiaTensor();
}

void BodySystem::ApplyFactors(BodyRecord& body) {
  auto free = [&](BodyConstraints flag) { return HasFlag(body.constraints, flag) ? 0.0f : 1.0f; };
  body.rigidBody->setLinearFactor(btVector3(free(BodyConstraints::FreezePositionX),
                                            free(BodyConstraints::FreezePositionY),
                                            free(BodyConstraints::FreezePositionZ)));
  body.rigidBody->setAngularFactor(btVector3(free(BodyConstraints::FreezeRotationX),
                                             free(BodyConstraints::FreezeRotationY),
                                             free(BodyConstraints::FreezeRotationZ)));
}

void BodySystem::ApplyDamping(BodyRecord& body) {
  body.rigidBody->setDamping(DragToBullet(body.drag, _state.stepDt), DragToBullet(body.angularDrag, _state.stepDt));
}

void BodySystem::ApplyGravity(BodyRecord& body) {
  btRigidBody& rb = *body.rigidBody;
  // The flag keeps a later world gravity change from overriding a body's own choice.
  if (body.type == BodyType::Dynamic && body.useGravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(_state.bullet.world().getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
}

void BodySystem::ReplaceShape(uint32_t slot, btCollisionShape* shape, std::unique_ptr<btCompoundShape> compound,
                              int group, int mask, float friction, float restitution) {
  RemoveFromWorld(slot);
  BodyRecord& body = _state.bodies[slot];
  btRigidBody& rb = *body.rigidBody;
  rb.setCollisionShape(shape);
  body.compound = std::move(compound);  // the old compound goes only now, out of the world
  body.group = group;
  body.mask = mask;
  rb.setFriction(friction);
  rb.setRestitution(restitution);
  AddToWorld(slot);
}

void BodySystem::ShapeResized(uint32_t slot) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type == BodyType::Dynamic) ApplyMass(body);
  btRigidBody& rb = *body.rigidBody;
  if (rb.isInWorld()) {
    _state.bullet.world().updateSingleAabb(&rb);
    _state.bullet.ForgetContactPoints(rb);
  }
  // A shrunk body must be free to fall; a grown one to push what it now overlaps.
  if (body.type != BodyType::Static) rb.activate(true);
}

void BodySystem::SetType(uint32_t slot, BodyType type) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type == type || body.parked) return;
  RemoveFromWorld(slot);
  body.type = type;
  btRigidBody& rb = *body.rigidBody;
  if (type != BodyType::Dynamic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
  }
  // Whatever moved it before, the new type starts from rest where it is.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  AddToWorld(slot);
}

void BodySystem::SetMass(uint32_t slot, float mass) {
  BodyRecord& body = _state.bodies[slot];
  body.mass = std::max(mass, kMinMass);
  if (body.type == BodyType::Dynamic) ApplyMass(body);
}

void BodySystem::SetUseGravity(uint32_t slot, bool on) {
  BodyRecord& body = _state.bodies[slot];
  body.useGravity = on;
  ApplyGravity(body);
  if (on) body.rigidBody->activate(true);
}

void BodySystem::SetDrag(uint32_t slot, float drag, float angularDrag) {
  BodyRecord& body = _state.bodies[slot];
  body.drag = std::max(drag, 0.0f);
  body.angularDrag = std::max(angularDrag, 0.0f);
  ApplyDamping(body);
}

void BodySystem::SetConstraints(uint32_t slot, BodyConstraints constraints) {
  BodyRecord& body = _state.bodies[slot];
  body.constraints = constraints;
  ApplyFactors(body);
  btRigidBody& rb = *body.rigidBody;
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
}

void BodySystem::SetGravity(Vector3 gravity) {
  _state.bullet.world().setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones would wake up with the old gravity.
  for (uint32_t i = 0; i < _state.bodies.Capacity(); ++i) {
    if (_state.bodies.Alive(i)) ApplyGravity(_state.bodies[i]);
  }
}

void BodySystem::RetuneDamping() {
  for (uint32_t i = 0; i < _state.bodies.Capacity(); ++i) {
    if (_state.bodies.Alive(i)) ApplyDamping(_state.bodies[i]);
  }
}

void BodySystem::SetLinearVelocity(uint32_t slot, Vector3 v) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;  // kinematic velocity comes from its moves
  body.rigidBody->setLinearVelocity(ToBt(v) * body.rigidBody->getLinearFactor());
  body.rigidBody->activate(true);
}

void BodySystem::SetAngularVelocity(uint32_t slot, Vector3 w) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;
  body.rigidBody->setAngularVelocity(ToBt(w) * body.rigidBody->getAngularFactor());
  body.rigidBody->activate(true);
}

Vector3 BodySystem::LinearVelocity(uint32_t slot) const {
  return ToEngine(_state.bodies[slot].rigidBody->getLinearVelocity());
}

Vector3 BodySystem::AngularVelocity(uint32_t slot) const {
  return ToEngine(_state.bodies[slot].rigidBody->getAngularVelocity());
}

void BodySystem::AddForce(uint32_t slot, Vector3 force, ForceMode mode) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;
  btRigidBody& rb = *body.rigidBody;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * body.mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  rb.activate(true);
}

void BodySystem::AddTorque(uint32_t slot, Vector3 torque, ForceMode mode) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;
  btRigidBody& rb = *body.rigidBody;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Torque = I * alpha with the world inertia, so the step's change is alpha * dt.
      const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
      btMatrix3x3 inertiaWorld = basis.scaled(rb.getLocalInertia()) * basis.transpose();
      rb.applyTorque(inertiaWorld * t);
      break;
    }
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void BodySystem::AddForceAtPosition(uint32_t slot, Vector3 force, Vector3 point, ForceMode mode) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;
  btRigidBody& rb = *body.rigidBody;
  btVector3 f = ToBt(force);
  btVector3 arm = ToBt(point) - rb.getCenterOfMassPosition();
  // The mass-free modes act like their massed twins scaled by the mass, so the linear part
  // ignores mass while the turn still follows the body's inertia.
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, arm); break;
    case ForceMode::Acceleration: rb.applyForce(f * body.mass, arm); break;
    case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: rb.applyImpulse(f * body.mass, arm); break;
  }
  rb.activate(true);
}

void BodySystem::AddExplosionForce(uint32_t slot, float force, Vector3 center, float radius, float upwardsModifier,
                                   ForceMode mode) {
  if (_state.bodies[slot].type != BodyType::Dynamic) return;
  Bounds bounds = WorldBounds(slot);
  Vector3 nearest = Vector3::Max(bounds.min(), Vector3::Min(center, bounds.max()));
  float distance = Vector3::Distance(nearest, center);
  if (radius > 0 && distance > radius) return;
  float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 origin = center - Vector3::up() * upwardsModifier;
  Vector3 direction = (ToEngine(_state.bodies[slot].rigidBody->getCenterOfMassPosition()) - origin).normalized();
  if (direction.sqrMagnitude() == 0) direction = Vector3::up();
  AddForceAtPosition(slot, direction * (force * falloff), nearest, mode);
}

void BodySystem::Teleport(uint32_t slot, Vector3 position, Quaternion rotation) {
  btRigidBody& rb = *_state.bodies[slot].rigidBody;
  btTransform t = ToBt(position, rotation);
  // Setting both transforms means a kinematic body is not given the jump as velocity.
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  rb.updateInertiaTensor();
  if (rb.isInWorld()) _state.bullet.world().updateSingleAabb(&rb);
  if (_state.bodies[slot].type == BodyType::Dynamic) rb.activate(true);
}

void BodySystem::MovePosition(uint32_t slot, Vector3 position) {
  btRigidBody& rb = *_state.bodies[slot].rigidBody;
  if (_state.bodies[slot].type != BodyType::Kinematic) {
    Teleport(slot, position, ToEngine(rb.getWorldTransform().getRotation()));
    return;
  }
  // Only the target moves; Bullet turns the difference into velocity at the next step.
  rb.getWorldTransform().setOrigin(ToBt(position));
  _state.boundsStale = true;
}

void BodySystem::MoveRotation(uint32_t slot, Quaternion rotation) {
  btRigidBody& rb = *_state.bodies[slot].rigidBody;
  if (_state.bodies[slot].type != BodyType::Kinematic) {
    Teleport(slot, ToEngine(rb.getWorldTransform().getOrigin()), rotation);
    return;
  }
  rb.getWorldTransform().setRotation(ToBt(rotation).normalized());
  _state.boundsStale = true;
}

const btTransform& BodySystem::Transform(uint32_t slot) const { return _state.bodies[slot].rigidBody->getWorldTransform(); }

Bounds BodySystem::WorldBounds(uint32_t slot) const {
  const btRigidBody& rb = *_state.bodies[slot].rigidBody;
  if (rb.getCollisionShape() == _state.bullet.emptyShape()) return Bounds(ToEngine(rb.getCenterOfMassPosition()), {});
  btVector3 lo, hi;
  rb.getCollisionShape()->getAabb(rb.getWorldTransform(), lo, hi);
  Bounds b;
  b.center = ToEngine((lo + hi) * 0.5f);
  b.extents = ToEngine((hi - lo) * 0.5f);
  return b;
}

bool BodySystem::IsAwake(uint32_t slot) const {
  const BodyRecord& body = _state.bodies[slot];
  return body.type != BodyType::Static && body.rigidBody->isActive();
}

void BodySystem::WakeUp(uint32_t slot) {
  if (_state.bodies[slot].type != BodyType::Static) _state.bodies[slot].rigidBody->activate(true);
}

void BodySystem::Sleep(uint32_t slot) {
  BodyRecord& body = _state.bodies[slot];
  if (body.type != BodyType::Dynamic) return;
  body.rigidBody->setLinearVelocity(btVector3(0, 0, 0));
  body.rigidBody->setAngularVelocity(btVector3(0, 0, 0));
  body.rigidBody->setActivationState(ISLAND_SLEEPING);  // refused when sleep is not allowed
}

void BodySystem::SnapshotVelocities() {
  for (uint32_t i : _state.moving) {
    BodyRecord& body = _state.bodies[i];
    if (body.type == BodyType::Dynamic) body.preStepVelocity = ToEngine(body.rigidBody->getLinearVelocity());
  }
}

Vector3 BodySystem::ContactVelocity(uint32_t slot) const {
  const BodyRecord& body = _state.bodies[slot];
  switch (body.type) {
    case BodyType::Dynamic: return body.preStepVelocity;
    case BodyType::Kinematic: return ToEngine(body.rigidBody->getLinearVelocity());
    case BodyType::Static: break;
  }
  return {};
}

}  // namespace engine::physics_detail
