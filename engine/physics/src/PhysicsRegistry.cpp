// How components enter and leave the physics world: bodies at once, colliders at the next
// step or query (so an object's colliders find its body whatever the component order),
// joints whenever both of their bodies are there.
#include "PhysicsSystemImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Joint.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <utility>

namespace engine {

template <class T>
void PhysicsSystem::Impl::SwapRemove(std::vector<T*>& list, T* item) {
  int index = item->_listIndex;
  if (index < 0) return;
  T* last = list.back();
  list[static_cast<size_t>(index)] = last;
  last->_listIndex = index;
  list.pop_back();
  item->_listIndex = -1;
}

// --- Bodies ----------------------------------------------------------------------------

void PhysicsSystem::Impl::AddBody(Rigidbody* rb) {
  Transform* t = rb->transform();
  if (rb->_parked && world.IsValid(rb->_body)) {
    // Back from a deactivation: the kept body and its colliders return in one insertion.
    rb->_parked = false;
    world.SetBodyPose(rb->_body, t->position(), t->rotation());
    ReleaseDef release;
    release.linearVelocity = rb->_startVelocity;
    release.angularVelocity = rb->_startAngularVelocity;
    world.ReleaseBody(rb->_body, release);
    if (rb->_isKinematic) world.SetBodyType(rb->_body, BodyType::Kinematic);
  } else {
    rb->_parked = false;
    BodyDef def;
    def.type = rb->_isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    def.position = t->position();
    def.rotation = t->rotation();
    def.linearVelocity = rb->_startVelocity;
    def.angularVelocity = rb->_startAngularVelocity;
    def.mass = rb->_mass;
    def.useGravity = rb->_useGravity;
    def.drag = rb->_drag;
    def.angularDrag = rb->_angularDrag;
    def.constraints = rb->_constraints;
    def.userData = rb;
    rb->_body = world.CreateBody(def);
  }
  rb->_applied = rb->Wanted();
  rb->_startVelocity = {};
  rb->_startAngularVelocity = {};
  rb->_moved = false;
  rb->_wasAwake = true;
  rb->_depth = 0;
  for (Transform* p = t->parent(); p; p = p->parent()) ++rb->_depth;
  rb->_listIndex = static_cast<int>(bodies.size());
  bodies.push_back(rb);
  bodyOrderStale = true;
  t->Watch(*host);
  // Colliders below that were static or on an outer body now belong to this one.
  below.clear();
  rb->gameObject()->GetComponentsInChildren(below);
  for (Collider* c : below) {
    if (c->_listIndex >= 0 && c->_rigidbody != rb && FindBody(c) == rb) Queue(c);
  }
}

void PhysicsSystem::Impl::ParkBody(Rigidbody* rb) {
  if (rb->_body.IsNull() || rb->_parked) return;
  ++removals;
  // Kept out of Bullet with its colliders: switching the object on again (a prop's piece
  // when the prop is smashed) makes nothing anew.
  world.ParkBody(rb->_body);
  rb->_parked = true;
  SwapRemove(bodies, rb);
  bodyOrderStale = true;
  rb->transform()->Unwatch();
}

void PhysicsSystem::Impl::RemoveBody(Rigidbody* rb) {
  if (rb->_body.IsNull()) return;
  ++removals;
  const bool parked = std::exchange(rb->_parked, false);
  // The world takes the body's colliders with it; those still enabled are made again,
  // static or on the next body up.
  for (Collider* c : rb->_colliders) {
    c->_id = {};
    c->_rigidbody = nullptr;
    if (c->_listIndex >= 0) Queue(c);
  }
  rb->_colliders.clear();
  world.DestroyBody(rb->_body);
  rb->_body = {};
  SwapRemove(bodies, rb);
  bodyOrderStale = true;
  if (!parked) rb->transform()->Unwatch();
}

// --- Colliders -------------------------------------------------------------------------

void PhysicsSystem::Impl::AddCollider(Collider* c) {
  c->_listIndex = static_cast<int>(colliders.size());
  colliders.push_back(c);
  c->transform()->Watch(*host);
  Queue(c);
}

void PhysicsSystem::Impl::RemoveCollider(Collider* c) {
  ++removals;
  Unqueue(c);
  SwapRemove(colliders, c);
  c->transform()->Unwatch();
  if (!c->_id.IsNull()) world.SetColliderEnabled(c->_id, false);
  ++c->_generation;
}

void PhysicsSystem::Impl::DestroyCollider(Collider* c) {
  ++removals;
  if (c->_listIndex >= 0) RemoveCollider(c);
  if (!c->_id.IsNull() && world.IsValid(c->_id)) world.DestroyCollider(c->_id);
  c->_id = {};
  DetachFromBody(c);
}

void PhysicsSystem::Impl::Queue(Collider* c) {
  if (c->_pendingIndex >= 0) return;
  c->_pendingIndex = static_cast<int>(pending.size());
  pending.push_back(c);
}

void PhysicsSystem::Impl::Unqueue(Collider* c) {
  int index = c->_pendingIndex;
  if (index < 0) return;
  Collider* last = pending.back();
  pending[static_cast<size_t>(index)] = last;
  last->_pendingIndex = index;
  pending.pop_back();
  c->_pendingIndex = -1;
}

void PhysicsSystem::Impl::RealizePending() {
  while (!pending.empty()) Realize(pending.back());
}

void PhysicsSystem::Impl::DetachFromBody(Collider* c) {
  if (!c->_rigidbody) return;
  std::erase(c->_rigidbody->_colliders, c);
  c->_rigidbody = nullptr;
}

Rigidbody* PhysicsSystem::Impl::FindBody(const Collider* c) {
  for (Transform* t = c->transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && !rb->_body.IsNull()) return rb;
  }
  return nullptr;
}

void PhysicsSystem::Impl::RecordChain(Collider* c) {
  c->_chain.clear();
  Rigidbody* rb = c->_rigidbody;
  if (rb && rb->gameObject() == c->gameObject()) return;
  for (Transform* t = c->transform()->parent(); t; t = t->parent()) {
    c->_chain.push_back(t);
    if (rb && t == rb->transform()) break;
  }
}

bool PhysicsSystem::Impl::ChainIntact(const Collider* c) {
  const Rigidbody* rb = c->_rigidbody;
  if (rb && rb->gameObject() == c->gameObject()) return true;
  Transform* t = c->transform()->parent();
  for (Transform* expected : c->_chain) {
    if (t != expected) return false;
    t = t->parent();
  }
  // A static collider's chain runs to the root; a body's ends at the body.
  return rb || t == nullptr;
}

void PhysicsSystem::Impl::Realize(Collider* c) {
  Unqueue(c);
  Rigidbody* rb = FindBody(c);
  Transform* t = c->transform();
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  if (rb) {
    if (rb->gameObject() == c->gameObject()) {
      position = {};
      rotation = {};
    } else {
      Transform* bt = rb->transform();
      Quaternion inv = Quaternion::Inverse(bt->rotation());
      position = inv * (position - bt->position());
      rotation = inv * rotation;
    }
  }
  Vector3 scale = t->lossyScale();
  int layer = LayerOf(c);
  BodyId body = rb ? rb->_body : BodyId{};

  if (c->_id.IsNull() || !world.IsValid(c->_id)) {
    DetachFromBody(c);
    ColliderDef def;
    def.shape = c->Shape();
    def.body = body;
    def.position = position;
    def.rotation = rotation;
    def.scale = scale;
    def.isTrigger = c->_isTrigger;
    def.layer = layer;
    def.userData = c;
    c->_id = world.CreateCollider(def);
    if (c->_id.IsNull()) return;
  } else {
    if (rb != c->_rigidbody) {
      DetachFromBody(c);
      world.SetColliderBody(c->_id, body, position, rotation);
    } else if (!(position == c->_posePosition) || !(rotation == c->_poseRotation)) {
      world.SetColliderPose(c->_id, position, rotation);
    }
    if (!(scale == c->_scale)) world.SetColliderScale(c->_id, scale);
    if (layer != c->_layer) world.SetColliderLayer(c->_id, layer);
    if (!world.IsColliderEnabled(c->_id)) world.SetColliderEnabled(c->_id, true);
  }
  if (rb && c->_rigidbody != rb) rb->_colliders.push_back(c);
  c->_rigidbody = rb;
  c->_posePosition = position;
  c->_poseRotation = rotation;
  c->_scale = scale;
  c->_layer = layer;
  RecordChain(c);
}

// --- Joints ----------------------------------------------------------------------------

void PhysicsSystem::Impl::AddJoint(Joint* j) {
  j->_listIndex = static_cast<int>(joints.size());
  joints.push_back(j);
  RefreshJoint(j);
}

void PhysicsSystem::Impl::RemoveJoint(Joint* j) {
  SwapRemove(joints, j);
  if (!j->_id.IsNull() && world.IsValid(j->_id)) world.DestroyJoint(j->_id);
  j->_id = {};
}

void PhysicsSystem::Impl::RefreshJoint(Joint* j) {
  if (j->_broken) return;
  Rigidbody* own = j->_ownBody.get();
  if (!own) {
    own = j->GetComponent<Rigidbody>();
    j->_ownBody = own;
    if (!own && !j->_reportedNoBody) {
      Log::Error(std::string(j->typeName()) + " on '" + j->gameObject()->path() +
                 "' needs a Rigidbody on the same object; it holds nothing");
      j->_reportedNoBody = true;
    }
  }
  // A parked body (its object switched off) holds no joint until it is back.
  BodyId body = own && !own->_parked ? own->_body : BodyId{};
  // Set but gone: the connected body was destroyed, and the joint lets go rather than
  // pinning its body to the world.
  bool connectedSet = j->_connectedBody.unsafe() != nullptr;
  Rigidbody* connected = j->_connectedBody.get();
  BodyId connectedId = connected && !connected->_parked ? connected->_body : BodyId{};
  bool possible = !body.IsNull() && (!connectedSet || !connectedId.IsNull()) && connected != own;
  bool valid = !j->_id.IsNull() && world.IsValid(j->_id);
  if (possible && valid && j->_builtBody == body && j->_builtConnected == connectedId) return;
  if (valid) world.DestroyJoint(j->_id);
  j->_id = {};
  if (!possible) return;
  // A joint holds the bodies where they are: where code put them, not where they were.
  SyncPoses();
  Vector3 anchor = Vector3::Scale(j->_anchor, j->transform()->lossyScale());
  j->_id = j->Create(world, body, connectedId, anchor);
  j->_builtBody = body;
  j->_builtConnected = connectedId;
}

}  // namespace engine
