#include "PhysicsSystemImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Joint.h>
#include <engine/physics/Rigidbody.h>

#include <algorithm>

namespace engine {

namespace {
// Broad-phase insertions between two steps that count as a level load.
constexpr long long kRebalanceBatch = 256;
}  // namespace

PhysicsSystem::PhysicsSystem() : _impl(std::make_unique<Impl>()) {
  Impl* impl = _impl.get();
  impl->host = World::Current();
  impl->hook = impl->host->AddHook(FramePhase::FixedStep, [impl] { impl->FixedStep(); });
}

PhysicsSystem::~PhysicsSystem() { _impl->host->RemoveHook(_impl->hook); }

PhysicsSystem& PhysicsSystem::Get() { return World::Current()->Extension<PhysicsSystem>(); }

const PhysicsWorld& PhysicsSystem::world() const { return _impl->world; }
PhysicsWorld& PhysicsSystem::world() { return _impl->world; }

void PhysicsSystem::SyncTransforms() { _impl->SyncTransforms(); }

long long PhysicsSystem::stepCount() const { return _impl->steps; }

PhysicsSystem::Impl::Impl() {
  world.SetContactListener(this);
  bodies.reserve(256);
  colliders.reserve(256);
  contacts.reserve(1024);
  points.reserve(4096);
  flipped.reserve(64);  // a contact's points, turned for its second side
  below.reserve(64);
  kinds.reserve(64);
}

PhysicsSystem::Impl::~Impl() { world.SetContactListener(nullptr); }

void PhysicsSystem::Impl::FixedStep() {
  SyncTransforms();
  // A scene load enters its statics one by one, which leaves the broad-phase tree hundreds
  // of levels deep; one rebalance after such a batch pays for itself within a few steps.
  long long insertions = world.Stats().broadphaseInsertions;
  if (insertions - insertionsSeen >= kRebalanceBatch) world.OptimizeBroadphase();
  insertionsSeen = insertions;
  contacts.clear();
  points.clear();
  breaks.clear();
  world.Step(Time::fixedDeltaTime());
  ++steps;
  WriteBack();
  DeliverContacts();
  DeliverBreaks();
}

void PhysicsSystem::Impl::SyncTransforms() {
  RealizePending();
  SyncPoses();
  for (Joint* j : joints) RefreshJoint(j);
}

void PhysicsSystem::Impl::SyncPoses() {
  // Only transforms that changed since the last step are looked at: a level holds thousands
  // of still colliders and a few dozen moving ones.
  const std::vector<Transform*>& moved = host->movedTransforms();
  for (Transform* t : moved) {
    if (!t->hasChanged) continue;
    Rigidbody* rb = nullptr;
    GameObject* owner = t->gameObject();
    for (size_t i = 0, n = owner->componentCount(); i < n && !rb; ++i)
      if (KindOf(owner->componentAt(i)) == PartKind::Body) rb = static_cast<Rigidbody*>(owner->componentAt(i));
    // A move through the Rigidbody this step wins over the transform it will overwrite.
    if (!rb || rb->_listIndex < 0 || rb->_moved) continue;
    if (rb->_isKinematic) {
      world.MovePosition(rb->_body, t->position());
      world.MoveRotation(rb->_body, t->rotation());
    } else {
      world.SetBodyPose(rb->_body, t->position(), t->rotation());
    }
  }
  for (Transform* t : moved) {
    if (!t->hasChanged) continue;
    GameObject* go = t->gameObject();
    for (size_t i = 0, n = go->componentCount(); i < n; ++i) {
      Component* component = go->componentAt(i);
      if (KindOf(component) != PartKind::Collider) continue;
      auto* c = static_cast<Collider*>(component);
      if (c->_listIndex >= 0) SyncCollider(c);
    }
  }
  // A layer is a plain field, so its change comes with no move: bodies' colliders (the ones
  // that move) are checked every step, a still collider's at its next move.
  for (Rigidbody* rb : bodies)
    for (Collider* c : rb->_colliders) SyncLayer(c);
  host->ClearMovedTransforms();
}

PhysicsSystem::Impl::PartKind PhysicsSystem::Impl::KindOf(Component* c) {
  auto classify = [](Component* x) {
    if (dynamic_cast<Collider*>(x)) return PartKind::Collider;
    return dynamic_cast<Rigidbody*>(x) ? PartKind::Body : PartKind::Other;
  };
  const TypeInfo* type = c->typeInfo();
  if (!type) return classify(c);
  for (const TypeKind& k : kinds)
    if (k.type == type) return k.kind;
  const PartKind kind = classify(c);
  kinds.push_back({type, kind});
  return kind;
}

void PhysicsSystem::Impl::SyncLayer(Collider* c) {
  if (c->_id.IsNull()) return;
  int layer = LayerOf(c);
  if (layer != c->_layer) {
    world.SetColliderLayer(c->_id, layer);
    c->_layer = layer;
  }
}

void PhysicsSystem::Impl::SyncCollider(Collider* c) {
  if (c->_id.IsNull()) return;
  SyncLayer(c);
  Transform* t = c->transform();
  if (!ChainIntact(c)) {
    Realize(c);  // re-parented: it may belong to another body now
    return;
  }
  Vector3 scale = t->lossyScale();
  if (!(scale == c->_scale)) {
    world.SetColliderScale(c->_id, scale);
    c->_scale = scale;
  }
  Vector3 p;
  Quaternion q;
  Rigidbody* rb = c->_rigidbody;
  if (!rb) {
    p = t->position();
    q = t->rotation();
  } else if (rb->gameObject() != c->gameObject()) {
    Transform* bt = rb->transform();
    Quaternion inv = Quaternion::Inverse(bt->rotation());
    p = inv * (t->position() - bt->position());
    q = inv * t->rotation();
  }
  // A collider on its body's own object keeps the identity pose.
  if (!(p == c->_posePosition) || !(q == c->_poseRotation)) {
    world.SetColliderPose(c->_id, p, q);
    c->_posePosition = p;
    c->_poseRotation = q;
  }
}

void PhysicsSystem::Impl::WriteBack() {
  if (bodyOrderStale) {
    // Parents first: writing a parent moves its children, which get their own pose after.
    // (Not stable_sort: that one takes a heap buffer.)
    std::sort(bodies.begin(), bodies.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->_depth < b->_depth; });
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->_listIndex = static_cast<int>(i);
    bodyOrderStale = false;
  }
  for (Rigidbody* rb : bodies) {
    bool write = rb->_moved;
    rb->_moved = false;
    if (!rb->_isKinematic) {
      // One more write after falling asleep catches the last bit of motion.
      bool awake = world.IsAwake(rb->_body);
      write = write || awake || rb->_wasAwake;
      rb->_wasAwake = awake;
    }
    if (!write) continue;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(world.GetBodyPosition(rb->_body), world.GetBodyRotation(rb->_body));
    t->hasChanged = false;
  }
}

int PhysicsSystem::Impl::CollectOverlaps(std::vector<Collider*>& results) const {
  int n = 0;
  for (const OverlapHit& h : overlaps) {
    if (!h.colliderUserData) continue;
    results.push_back(static_cast<Collider*>(h.colliderUserData));
    ++n;
  }
  return n;
}

int PhysicsSystem::Impl::LayerOf(Collider* c) {
  int layer = c->gameObject()->layer;
  return layer >= 0 && layer < kLayerCount ? layer : 0;
}

}  // namespace engine
