/*
 * Puts a public, id-based face on the Bullet simulation. A call turns its id into a slot number,
 * logs and gives up if the id no longer resolves, then hands the slot to the subsystem that owns
 * the work. The subsystems share one WorldState, so a change that touches several of them has to
 * reach them in a set order, as in DestroyBody. Step advances Bullet, brings triggers and contacts
 * up to date, and only then calls the listener, so callbacks run once the simulation call has
 * returned. Getters answer a bad id with a neutral default.
 */
#include <engine/physics/PhysicsWorld.h>

#include "BodySystem.h"
#include "BulletMemory.h"
#include "BulletConvert.h"
#include "ColliderSystem.h"
#include "ContactTracker.h"
#include "JointSystem.h"
#include "QuerySystem.h"
#include "WorldState.h"

#include <engine/platform/Log.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

namespace engine {

using namespace physics_detail;

// Member order matters here: C++ builds members in declaration order and destroys them in reverse.
// The state comes first because the subsystems take it in their constructors, and bodies precedes
// colliders and contacts, which take bodies as well.
struct PhysicsWorld::Impl {
  explicit Impl(const WorldDef& def)
      : state(def), bodies(state), colliders(state, bodies), joints(state), contacts(state, bodies), queries(state) {}

  ~Impl() {
    // Bullet's world must be empty before it goes, and it goes before the records.
    joints.RemoveAllFromWorld();
    colliders.RemoveAllFromWorld();
    // Slots can have holes where bodies were destroyed, so the loop runs over the capacity and
    // skips the dead ones. Bodies go last, after the joints and colliders that refer to them.
    for (uint32_t i = 0; i < state.bodies.Capacity(); ++i) {
      if (state.bodies.Alive(i)) bodies.RemoveFromWorld(i);
    }
  }

  // Stale and null ids are a normal sight after objects are destroyed; report, do nothing.
  int32_t Body(BodyId id, const char* op) const {
    // The op argument is the public method's name, so SetMass on a dead id logs
    // "PhysicsWorld::SetMass: null or destroyed body". Callers must test for kNone before they
    // index with the result.
    int32_t slot = state.bodies.Find(id);
    if (slot == kNone) Log::Error(std::string("PhysicsWorld::") + op + ": null or destroyed body");
    return slot;
  }
  int32_t Collider(ColliderId id, const char* op) const {
    int32_t slot = state.colliders.Find(id);
    if (slot == kNone) Log::Error(std::string("PhysicsWorld::") + op + ": null or destroyed collider");
    return slot;
  }
  int32_t Joint(JointId id, const char* op) const {
    int32_t slot = state.joints.Find(id);
    if (slot == kNone) Log::Error(std::string("PhysicsWorld::") + op + ": null or destroyed joint");
    return slot;
  }
  /// An optional body: null is fine (kNone), stale is an error (-2).
  int32_t OptionalBody(BodyId id, const char* op) const {
    // Null returns before Body() is asked, so a deliberate "no body" logs nothing. Callers have to
    // compare with -2, not kNone, to detect failure.
    if (id.IsNull()) return kNone;
    int32_t slot = Body(id, op);
    return slot == kNone ? -2 : slot;
  }

  WorldState state;
  BodySystem bodies;
  ColliderSystem colliders;
  JointSystem joints;
  ContactTracker contacts;
  QuerySystem queries;
  ContactListener* listener = nullptr;
  // True only while listener callbacks run, not during the simulation itself; Step uses it to
  // refuse a nested call.
  bool stepping = false;
  // These two lists are members so that their capacity carries over from step to step.
  std::vector<uint32_t> brokenJoints;
  std::vector<JointId> brokenIds;
};

PhysicsWorld::PhysicsWorld(const WorldDef& def) : _impl(std::make_unique<Impl>(def)) {}
// Defined in this source because the unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// --- World -------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Impl& w = *_impl;
  // A nested step would clear brokenIds while the loop below is still walking it, and would move
  // the contact state on in the middle of delivery.
  if (w.stepping) {
    Log::Error("PhysicsWorld::Step: called from a contact callback; step again after it returns");
    return;
  }
  // Written as a negation so that NaN is turned away along with zero and negative steps. Nothing
  // is simulated or delivered in that case.
  if (!(dt > 0)) return;
  // The retuning runs only when the step length changes: with a steady 0.02 it happens at most
  // once. The new value is stored first, since neither call is given it as an argument.
  if (dt != w.state.stepDt) {
    w.state.stepDt = dt;
    w.bodies.RetuneDamping();
    w.joints.RetuneBreaking();
  }
  // Has to come before the simulation, because the solver overwrites the velocities.
  w.bodies.SnapshotVelocities();
  // No sub-stepping: the engine's frame loop already runs fixed steps.
  w.state.bullet.world().stepSimulation(dt, 0, dt);
  // Bodies have moved, so bounds worked out before this step no longer hold.
  w.state.boundsStale = true;
  // Triggers follow their bodies here, after the move and before contacts.Update(), so that the
  // update sees them at this step's poses.
  w.colliders.SyncMovingTriggers();
  w.brokenJoints.clear();
  w.brokenIds.clear();
  w.joints.CollectBreaks(w.brokenJoints);
  // Ids, not slots: a contact callback may destroy a broken joint and reuse its slot.
  for (uint32_t slot : w.brokenJoints) w.brokenIds.push_back(w.state.joints.IdOf<JointTag>(slot));
  // Runs before the listener check, so contact tracking keeps pace with the simulation even when
  // nobody listens.
  w.contacts.Update();
  if (!w.listener) return;
  w.stepping = true;
  w.contacts.Deliver(w.listener);
  for (JointId id : w.brokenIds) {
    // Looks the id up directly instead of through Joint(), because a joint destroyed by an earlier
    // callback is expected here and should not log an error. The listener is tested on each pass
    // since a callback may have cleared it.
    int32_t slot = w.state.joints.Find(id);
    if (w.listener && slot != kNone) w.listener->OnJointBreak(id, w.state.joints[slot].def.userData);
  }
  w.stepping = false;
}

// The pointer is borrowed. A listener must be unset before it dies, as PhysicsSystem::Impl does in
// its destructor; null turns reports off.
void PhysicsWorld::SetContactListener(ContactListener* listener) { _impl->listener = listener; }

void PhysicsWorld::SetGravity(Vector3 gravity) { _impl->bodies.SetGravity(gravity); }

Vector3 PhysicsWorld::GetGravity() const { return ToEngine(_impl->state.bullet.world().getGravity()); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!LayerMatrix::InRange(layerA) || !LayerMatrix::InRange(layerB)) {
    Log::Error("PhysicsWorld::SetLayerCollision: layer out of range");
    return;
  }
  // Setting a pair to the value it already has stops here and spares the filter refresh.
  if (_impl->state.layers.Collides(layerA, layerB) == collide) return;
  _impl->state.layers.Set(layerA, layerB, collide);
  // Colliders already in the world need their filters renewed, or the changed matrix would not
  // reach them.
  _impl->colliders.RefreshFilters();
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  // Unlike the setter, this answers false for a bad layer without logging.
  if (!LayerMatrix::InRange(layerA) || !LayerMatrix::InRange(layerB)) return false;
  return _impl->state.layers.Collides(layerA, layerB);
}

// --- Bodies ------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  BodyId id;
  _impl->bodies.Create(def, &id);
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  int32_t s = _impl->Body(id, "DestroyBody");
  if (s == kNone) return;
  // Joints and colliders refer to the body by slot, so they are cleared while the slot still
  // belongs to it. Were the body freed first, the slot could be taken by another body.
  _impl->joints.OnBodyDestroyed(s);
  _impl->colliders.DestroyAllOf(s);
  _impl->bodies.Destroy(s);
}

// Uses Find directly, so testing a dead id does not log. This is the way to tell a getter's
// default from a real value.
bool PhysicsWorld::IsValid(BodyId id) const { return _impl->state.bodies.Find(id) != kNone; }

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  int32_t s = _impl->Body(id, "SetBodyType");
  if (s == kNone) return;
  _impl->bodies.SetType(s, type);
  // The colliders are told after the body has its new type, so they can act on the type now in
  // force.
  _impl->colliders.OnBodyTypeChanged(s);
}

void PhysicsWorld::ParkBody(BodyId id) {
  int32_t s = _impl->Body(id, "ParkBody");
  // Parking twice does nothing the second time, so the colliders get one OnParked call per change.
  if (s == kNone || _impl->state.bodies[s].parked) return;
  _impl->bodies.Park(s);
  _impl->colliders.OnParked(s, true);
}

bool PhysicsWorld::IsParked(BodyId id) const {
  int32_t s = _impl->Body(id, "IsParked");
  return s != kNone && _impl->state.bodies[s].parked;
}

void PhysicsWorld::ReleaseBody(BodyId id, const ReleaseDef& def) {
  int32_t s = _impl->Body(id, "ReleaseBody");
  if (s == kNone) return;
  // A layer of -1 means keep the colliders' layers. An out-of-range layer is logged and then
  // treated the same way; the body is still released.
  if (def.layer != -1 && !LayerMatrix::InRange(def.layer)) {
    Log::Error("PhysicsWorld::ReleaseBody: layer out of range; keeping the colliders' layers");
  } else if (def.layer != -1) {
    // Done before the release, so that parked colliders already carry their new layer when they
    // come back.
    _impl->colliders.Relayer(s, def.layer);
  }
  // Read ahead of Release, which ends the parked state. A body that was not parked still gets the
  // release settings, but its colliders have nothing to undo.
  bool wasParked = _impl->state.bodies[s].parked;
  _impl->bodies.Release(s, def);
  if (wasParked) _impl->colliders.OnParked(s, false);
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
  int32_t s = _impl->Body(id, "GetBodyType");
  // Static is also the answer for a dead id, so the result alone does not prove that the body
  // exists.
  return s == kNone ? BodyType::Static : _impl->state.bodies[s].type;
}

void PhysicsWorld::SetMass(BodyId id, float kg) {
  if (int32_t s = _impl->Body(id, "SetMass"); s != kNone) _impl->bodies.SetMass(s, kg);
}

float PhysicsWorld::GetMass(BodyId id) const {
  int32_t s = _impl->Body(id, "GetMass");
  return s == kNone ? 0.0f : _impl->state.bodies[s].mass;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool on) {
  if (int32_t s = _impl->Body(id, "SetUseGravity"); s != kNone) _impl->bodies.SetUseGravity(s, on);
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  // One subsystem call sets both drags, so each setter passes the other's current value along.
  // With drag 0.5 and angular drag 0.05, SetDrag(id, 1) passes 1 and 0.05.
  if (int32_t s = _impl->Body(id, "SetDrag"); s != kNone) _impl->bodies.SetDrag(s, drag, _impl->state.bodies[s].angularDrag);
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
  if (int32_t s = _impl->Body(id, "SetAngularDrag"); s != kNone) _impl->bodies.SetDrag(s, _impl->state.bodies[s].drag, drag);
}

void PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
  if (int32_t s = _impl->Body(id, "SetConstraints"); s != kNone) _impl->bodies.SetConstraints(s, constraints);
}

BodyConstraints PhysicsWorld::GetConstraints(BodyId id) const {
  int32_t s = _impl->Body(id, "GetConstraints");
  return s == kNone ? BodyConstraints::None : _impl->state.bodies[s].constraints;
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vector3 v) {
  if (int32_t s = _impl->Body(id, "SetLinearVelocity"); s != kNone) _impl->bodies.SetLinearVelocity(s, v);
}

Vector3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  int32_t s = _impl->Body(id, "GetLinearVelocity");
  return s == kNone ? Vector3{} : _impl->bodies.LinearVelocity(s);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 w) {
  if (int32_t s = _impl->Body(id, "SetAngularVelocity"); s != kNone) _impl->bodies.SetAngularVelocity(s, w);
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  int32_t s = _impl->Body(id, "GetAngularVelocity");
  return s == kNone ? Vector3{} : _impl->bodies.AngularVelocity(s);
}

void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode) {
  if (int32_t s = _impl->Body(id, "AddForce"); s != kNone) _impl->bodies.AddForce(s, force, mode);
}

void PhysicsWorld::AddTorque(BodyId id, Vector3 torque, ForceMode mode) {
  if (int32_t s = _impl->Body(id, "AddTorque"); s != kNone) _impl->bodies.AddTorque(s, torque, mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (int32_t s = _impl->Body(id, "AddForceAtPosition"); s != kNone) _impl->bodies.AddForceAtPosition(s, force, worldPoint, mode);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vector3 center, float radius, float upwardsModifier,
                                     ForceMode mode) {
  if (int32_t s = _impl->Body(id, "AddExplosionForce"); s != kNone) {
    _impl->bodies.AddExplosionForce(s, force, center, radius, upwardsModifier, mode);
  }
}

void PhysicsWorld::SetBodyPose(BodyId id, Vector3 position, Quaternion rotation) {
  int32_t s = _impl->Body(id, "SetBodyPose");
  if (s == kNone) return;
  _impl->bodies.Teleport(s, position, rotation);
  // Brings the body's triggers along at once, without waiting for the next Step.
  _impl->colliders.SyncTriggers(s);
}

// PhysicsSystem sends a kinematic body's transform through this and MoveRotation, while other
// bodies go through SetBodyPose and are teleported.
void PhysicsWorld::MovePosition(BodyId id, Vector3 position) {
  int32_t s = _impl->Body(id, "MovePosition");
  if (s == kNone) return;
  _impl->bodies.MovePosition(s, position);
  _impl->colliders.SyncTriggers(s);
}

void PhysicsWorld::MoveRotation(BodyId id, Quaternion rotation) {
  int32_t s = _impl->Body(id, "MoveRotation");
  if (s == kNone) return;
  _impl->bodies.MoveRotation(s, rotation);
  _impl->colliders.SyncTriggers(s);
}

Vector3 PhysicsWorld::GetBodyPosition(BodyId id) const {
  int32_t s = _impl->Body(id, "GetBodyPosition");
  return s == kNone ? Vector3{} : ToEngine(_impl->bodies.Transform(s).getOrigin());
}

Quaternion PhysicsWorld::GetBodyRotation(BodyId id) const {
  int32_t s = _impl->Body(id, "GetBodyRotation");
  return s == kNone ? Quaternion{} : ToEngine(_impl->bodies.Transform(s).getRotation());
}

bool PhysicsWorld::IsAwake(BodyId id) const {
  int32_t s = _impl->Body(id, "IsAwake");
  // A dead id counts as asleep. PhysicsSystem's write-back relies on this call to skip bodies that
  // have come to rest.
  return s != kNone && _impl->bodies.IsAwake(s);
}

void PhysicsWorld::WakeUp(BodyId id) {
  if (int32_t s = _impl->Body(id, "WakeUp"); s != kNone) _impl->bodies.WakeUp(s);
}

void PhysicsWorld::Sleep(BodyId id) {
  if (int32_t s = _impl->Body(id, "Sleep"); s != kNone) _impl->bodies.Sleep(s);
}

void* PhysicsWorld::GetBodyUserData(BodyId id) const {
  int32_t s = _impl->Body(id, "GetBodyUserData");
  // The pointer is opaque here: it is stored and handed back, never followed or freed.
  return s == kNone ? nullptr : _impl->state.bodies[s].userData;
}

void PhysicsWorld::SetBodyUserData(BodyId id, void* userData) {
  if (int32_t s = _impl->Body(id, "SetBodyUserData"); s != kNone) _impl->state.bodies[s].userData = userData;
}

Bounds PhysicsWorld::GetBodyBounds(BodyId id) const {
  int32_t s = _impl->Body(id, "GetBodyBounds");
  return s == kNone ? Bounds{} : _impl->bodies.WorldBounds(s);
}

// --- Colliders ---------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  int32_t body = _impl->OptionalBody(def.body, "CreateCollider");
  ColliderId id;
  // A stale body stops the creation and the default id goes back. A null body is allowed and gives
  // a collider that stands on its own.
  if (body == -2) return id;
  _impl->colliders.Create(def, body, &id);
  return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  if (int32_t s = _impl->Collider(id, "DestroyCollider"); s != kNone) _impl->colliders.Destroy(s);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return _impl->state.colliders.Find(id) != kNone; }

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  if (int32_t s = _impl->Collider(id, "SetColliderEnabled"); s != kNone) _impl->colliders.SetEnabled(s, enabled);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  int32_t s = _impl->Collider(id, "IsColliderEnabled");
  return s != kNone && _impl->state.colliders[s].enabled;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
  if (int32_t s = _impl->Collider(id, "SetColliderTrigger"); s != kNone) _impl->colliders.SetTrigger(s, isTrigger);
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
  int32_t s = _impl->Collider(id, "IsColliderTrigger");
  return s != kNone && _impl->state.colliders[s].isTrigger;
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ColliderShape& shape) {
  if (int32_t s = _impl->Collider(id, "SetColliderShape"); s != kNone) _impl->colliders.SetShape(s, shape);
}

void PhysicsWorld::SetColliderScale(ColliderId id, Vector3 scale) {
  if (int32_t s = _impl->Collider(id, "SetColliderScale"); s != kNone) _impl->colliders.SetScale(s, scale);
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
  int32_t s = _impl->Collider(id, "SetColliderLayer");
  if (s == kNone) return;
  // A bad layer leaves the current one in place. PhysicsSystem never gets this far with one, since
  // its LayerOf turns out-of-range layers into 0.
  if (!LayerMatrix::InRange(layer)) {
    Log::Error("PhysicsWorld::SetColliderLayer: layer out of range");
    return;
  }
  _impl->colliders.SetLayer(s, layer);
}

int PhysicsWorld::GetColliderLayer(ColliderId id) const {
  int32_t s = _impl->Collider(id, "GetColliderLayer");
  return s == kNone ? 0 : _impl->state.colliders[s].layer;
}

// The pose is relative to the body if the collider has one, otherwise in world space. For an
// unrotated body at (10, 0, 0) and a collider at (12, 0, 0), PhysicsSystem passes (2, 0, 0).
void PhysicsWorld::SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation) {
  if (int32_t s = _impl->Collider(id, "SetColliderPose"); s != kNone) _impl->colliders.SetPose(s, position, rotation);
}

void PhysicsWorld::SetColliderBody(ColliderId id, BodyId body, Vector3 position, Quaternion rotation) {
  int32_t s = _impl->Collider(id, "SetColliderBody");
  // Both ids are resolved before either result is judged, so two bad ids give two log lines. A
  // null body detaches the collider.
  int32_t b = _impl->OptionalBody(body, "SetColliderBody");
  if (s == kNone || b == -2) return;
  _impl->colliders.SetBody(s, b, position, rotation);
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
  int32_t s = _impl->Collider(id, "GetColliderBody");
  // An empty id has two meanings: the collider is gone, which was logged, or it has no body, which
  // is silent.
  if (s == kNone || _impl->state.colliders[s].body == kNone) return {};
  return _impl->state.bodies.IdOf<BodyTag>(_impl->state.colliders[s].body);
}

Bounds PhysicsWorld::GetColliderBounds(ColliderId id) const {
  int32_t s = _impl->Collider(id, "GetColliderBounds");
  return s == kNone ? Bounds{} : _impl->colliders.WorldBounds(s);
}

void* PhysicsWorld::GetColliderUserData(ColliderId id) const {
  int32_t s = _impl->Collider(id, "GetColliderUserData");
  return s == kNone ? nullptr : _impl->state.colliders[s].userData;
}

void PhysicsWorld::SetColliderUserData(ColliderId id, void* userData) {
  if (int32_t s = _impl->Collider(id, "SetColliderUserData"); s != kNone) _impl->state.colliders[s].userData = userData;
}

// --- Joints ------------------------------------------------------------------------------

JointId PhysicsWorld::CreateFixedJoint(const FixedJointDef& def) {
  // A fixed joint is built as a configurable one with all six degrees of freedom locked, three
  // linear and three angular, so both kinds share one creation path.
  ConfigurableJointDef locked;
  locked.body = def.body;
  locked.connectedBody = def.connectedBody;
  locked.anchor = def.anchor;
  locked.breakForce = def.breakForce;
  locked.enableCollision = def.enableCollision;
  locked.userData = def.userData;
  for (int i = 0; i < 3; ++i) {
    locked.linear[i].motion = JointMotion::Locked;
    locked.angular[i].motion = JointMotion::Locked;
  }
  int32_t body = _impl->Body(def.body, "CreateFixedJoint");
  int32_t connected = _impl->OptionalBody(def.connectedBody, "CreateFixedJoint");
  JointId id;
  if (body == kNone || connected == -2) return id;
  // The false marks the joint as not configurable, which later makes SetJointDrive refuse it.
  _impl->joints.Create(locked, false, body, connected, &id);
  return id;
}

JointId PhysicsWorld::CreateConfigurableJoint(const ConfigurableJointDef& def) {
  int32_t body = _impl->Body(def.body, "CreateConfigurableJoint");
  int32_t connected = _impl->OptionalBody(def.connectedBody, "CreateConfigurableJoint");
  JointId id;
  if (body == kNone || connected == -2) return id;
  // Slots are compared, and body is known to be real by now, so a null connected body cannot match
  // it.
  if (connected == body) {
    Log::Error("PhysicsWorld::CreateConfigurableJoint: a body cannot be jointed to itself");
    return id;
  }
  _impl->joints.Create(def, true, body, connected, &id);
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  if (int32_t s = _impl->Joint(id, "DestroyJoint"); s != kNone) _impl->joints.Destroy(s);
}

bool PhysicsWorld::IsValid(JointId id) const { return _impl->state.joints.Find(id) != kNone; }

void PhysicsWorld::SetJointConnectedBody(JointId id, BodyId connected) {
  int32_t s = _impl->Joint(id, "SetJointConnectedBody");
  int32_t b = _impl->OptionalBody(connected, "SetJointConnectedBody");
  // This check must stay ahead of the next one, which indexes the joint records with s.
  if (s == kNone || b == -2) return;
  if (b == _impl->state.joints[s].body) {
    Log::Error("PhysicsWorld::SetJointConnectedBody: a body cannot be jointed to itself");
    return;
  }
  _impl->joints.SetConnected(s, b);
}

BodyId PhysicsWorld::GetJointConnectedBody(JointId id) const {
  int32_t s = _impl->Joint(id, "GetJointConnectedBody");
  if (s == kNone || _impl->state.joints[s].connected == kNone) return {};
  return _impl->state.bodies.IdOf<BodyTag>(_impl->state.joints[s].connected);
}

void PhysicsWorld::SetJointEnabled(JointId id, bool enabled) {
  if (int32_t s = _impl->Joint(id, "SetJointEnabled"); s != kNone) _impl->joints.SetEnabled(s, enabled);
}

bool PhysicsWorld::IsJointEnabled(JointId id) const {
  int32_t s = _impl->Joint(id, "IsJointEnabled");
  return s != kNone && _impl->state.joints[s].enabled;
}

bool PhysicsWorld::IsJointBroken(JointId id) const {
  int32_t s = _impl->Joint(id, "IsJointBroken");
  // Breaking does not free the record: a broken joint keeps its id and user data until it is
  // destroyed, which is what lets Step report it.
  return s != kNone && _impl->state.joints[s].broken;
}

void PhysicsWorld::SetJointDrive(JointId id, JointDof dof, const JointDrive& drive) {
  int32_t s = _impl->Joint(id, "SetJointDrive");
  if (s == kNone) return;
  if (!_impl->state.joints[s].configurable) {
    Log::Error("PhysicsWorld::SetJointDrive: a fixed joint has no drives");
    return;
  }
  _impl->joints.SetDrive(s, dof, drive);
}

// --- Queries -----------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                           const QueryFilter& filter) const {
  // Queries see the poses last given to this world. Transforms moved since then count only after
  // PhysicsSystem::SyncTransforms, which its OverlapInto runs first.
  return _impl->queries.Raycast(origin, direction, maxDistance, hit, filter);
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<OverlapHit>& results,
                                const QueryFilter& filter) const {
  return _impl->queries.OverlapSphere(center, radius, results, filter);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<OverlapHit>& results,
                             const QueryFilter& filter) const {
  return _impl->queries.OverlapBox(center, halfExtents, rotation, results, filter);
}

int PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<OverlapHit>& results,
                                 const QueryFilter& filter) const {
  return _impl->queries.OverlapCapsule(point0, point1, radius, results, filter);
}

// Left to the caller to time. PhysicsSystem calls it before a step once 256 or more insertions
// have piled up since the last one: from 1000 to 1256 triggers it, 1255 does not.
void PhysicsWorld::OptimizeBroadphase() {
  _impl->state.bullet.Rebalance();
  ++_impl->state.stats.broadphaseRebalances;
}

int PhysicsWorld::MovingBodyCount() const { return static_cast<int>(_impl->state.moving.size()); }
int PhysicsWorld::BroadphasePairCount() const { return _impl->state.bullet.PairCount(); }
// Returns the live counters by reference, so copy a value to compare it with a later one.
const PhysicsStats& PhysicsWorld::Stats() const { return _impl->state.stats; }
// The qualifier is needed: the bare name would find this member function first and call itself
// without end.
long long PhysicsWorld::BulletHeapAllocations() { return physics_detail::BulletHeapAllocations(); }

int PhysicsWorld::BodyCount() const { return _impl->state.bodies.Count(); }
int PhysicsWorld::ColliderCount() const { return _impl->state.colliders.Count(); }

}  // namespace engine
