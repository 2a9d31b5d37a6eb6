/*
 * Turns collider records into Bullet shapes and keeps Bullet in step with later changes to them. A
 * solid collider on a body feeds that body's shape through RebuildBody, while a trigger or a
 * collider without a body gets a btCollisionObject of its own. The epoch in each record is the
 * shared switch: Enter gives it a fresh number, Leave sets it to 0, and the setters read it to see
 * whether Bullet has anything to update. A change that could move a collider from one form to the
 * other goes Leave, edit the record, Enter, in that order.
 */
#include "ColliderSystem.h"

#include "BulletConvert.h"

#include <engine/platform/Log.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics_detail {
namespace {

// length2 is a squared length, so 1e-12 accepts offsets shorter than 1e-6. angleShortestPath
// counts q and -q as the same rotation, which a plain comparison of components would not.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f;
}

// Only warns; the shape is used all the same. Both c.body and c.built must be set before the call.
void WarnIfMeshOnDynamic(const ColliderRecord& c, const WorldState& state) {
  if (c.body != kNone && c.built.concave() && state.bodies[c.body].type == BodyType::Dynamic) {
    Log::Warning("MeshCollider: a triangle mesh on a dynamic body collides poorly; make the body kinematic");
  }
}

}  // namespace

uint32_t ColliderSystem::Create(const ColliderDef& def, int32_t body, ColliderId* id) {
  ColliderRecord record;
  record.source = ShapeSource::From(def.shape);
  record.body = body;
  record.position = def.position;
  record.rotation = def.rotation;
  record.scale = def.scale;
  record.isTrigger = def.isTrigger;
  record.enabled = def.enabled;
  record.reportContacts = def.reportContacts;
  // A bad layer is replaced before Rebuild, because Rebuild tags the shape with it. Creation goes
  // on and still yields a usable slot.
  record.layer = LayerMatrix::InRange(def.layer) ? def.layer : 0;
  if (record.layer != def.layer) Log::Error("PhysicsWorld::CreateCollider: layer out of range, using 0");
  record.friction = def.friction;
  record.bounciness = def.bounciness;
  record.userData = def.userData;
  uint32_t slot = _state.colliders.Add(std::move(record), id);
  Rebuild(slot, def.scale);
  // The slot must be in the body's list before Enter runs: RebuildBody collects solid colliders
  // from that list and would miss this one.
  if (body != kNone) {
    _state.bodies[body].colliders.push_back(slot);
    WarnIfMeshOnDynamic(_state.colliders[slot], _state);
  }
  // A disabled collider keeps its built shape but has no place in Bullet until SetEnabled calls
  // Enter.
  if (def.enabled) Enter(slot);
  return slot;
}

// Leave comes first: with the epoch at 0 the body's shape is rebuilt without this collider, so
// Bullet has let go of the shape before Remove drops the record. Leave also needs c.body, which
// Detach clears.
void ColliderSystem::Destroy(uint32_t slot) {
  Leave(slot);
  Detach(slot);
  _state.colliders.Remove(slot);
}

void ColliderSystem::DestroyAllOf(uint32_t body) {
  // Out of the world first: the body's shape is made of these colliders' shapes.
  _bodies.RemoveFromWorld(body);
  // The explicit clear matters because a moved-from vector is valid but not guaranteed to be
  // empty.
  std::vector<uint32_t> slots = std::move(_state.bodies[body].colliders);
  _state.bodies[body].colliders.clear();
  for (uint32_t slot : slots) {
    ColliderRecord& c = _state.colliders[slot];
    if (c.object && c.object->getBroadphaseHandle()) _state.bullet.world().removeCollisionObject(c.object.get());
    _state.colliders.Remove(slot);
  }
}

// Epochs, objects and shapes stay on the records, so this suits teardown and not a pause.
void ColliderSystem::RemoveAllFromWorld() {
  for (uint32_t i = 0; i < _state.colliders.Capacity(); ++i) {
    if (!_state.colliders.Alive(i)) continue;
    ColliderRecord& c = _state.colliders[i];
    if (c.object && c.object->getBroadphaseHandle()) _state.bullet.world().removeCollisionObject(c.object.get());
  }
}

// Overwrites c.built, so a caller whose old shape is still in Bullet must first move it aside, as
// SetShape and SetScale do. The new shape has to be tagged again because ContactTracker reads the
// collider slot back from a shape's user index.
void ColliderSystem::Rebuild(uint32_t slot, Vector3 scale) {
  ++_state.stats.shapeBuilds;
  ColliderRecord& c = _state.colliders[slot];
  c.scale = scale;
  c.built = BuiltShape::Build(c.source, scale);
  _state.bullet.TagShape(c.built.shape(), static_cast<int>(slot), c.layer);
}

// The shape's offset is applied inside the collider's frame and so turns with it: position
// (2,0,0), a half turn about Y and offset (1,0,0) put the shape at (1,0,0).
btTransform ColliderSystem::LocalTransform(const ColliderRecord& c) const {
  return ToBt(c.position, c.rotation) * btTransform(btQuaternion::getIdentity(), ToBt(c.built.offset()));
}

// Without a body, position and rotation are already the world pose; with one they are relative to
// it.
btTransform ColliderSystem::WorldTransform(const ColliderRecord& c) const {
  if (c.body == kNone) return LocalTransform(c);
  return _bodies.Transform(c.body) * LocalTransform(c);
}

void ColliderSystem::Enter(uint32_t slot) {
  ColliderRecord& c = _state.colliders[slot];
  // Set before RebuildBody, which skips colliders with epoch 0. A new number on each entry also
  // makes ContactTracker treat a contact as new when the collider returns.
  c.epoch = _state.nextEpoch++;
  if (!HasOwnObject(c)) {
    RebuildBody(c.body);
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.built.shape());
  c.object->setUserIndex2(c.body);
  c.object->setFriction(c.friction);
  c.object->setRestitution(c.bounciness);
  c.object->setWorldTransform(WorldTransform(c));
  ConfigureOwnObject(slot);
  AddOwn(c);
}

bool ColliderSystem::OnParkedBody(const ColliderRecord& c) const { return c.body != kNone && _state.bodies[c.body].parked; }

void ColliderSystem::AddOwn(ColliderRecord& c) {
  // The triggers of a parked body wait outside Bullet with it.
  if (OnParkedBody(c) || c.object->getBroadphaseHandle()) return;
  _state.bullet.world().addCollisionObject(c.object.get(), _state.bullet.GroupOf(c.layer), _state.bullet.MaskOf(c.layer));
  ++_state.stats.broadphaseInsertions;
}

// The object itself survives, so AddOwn can put it back later. A missing or already removed object
// is ignored.
void ColliderSystem::RemoveOwn(ColliderRecord& c) {
  if (!c.object || !c.object->getBroadphaseHandle()) return;
  _state.bullet.world().removeCollisionObject(c.object.get());
  ++_state.stats.broadphaseRemovals;
}

// Without a broadphase handle there are no stored bounds to update; Bullet computes them when the
// object is added.
void ColliderSystem::RefreshOwnBounds(ColliderRecord& c) {
  if (c.object && c.object->getBroadphaseHandle()) _state.bullet.world().updateSingleAabb(c.object.get());
}

void ColliderSystem::Leave(uint32_t slot) {
  ColliderRecord& c = _state.colliders[slot];
  if (c.epoch == 0) return;
  c.epoch = 0;  // ends its contact pairs without reports
  // Bullet keeps a raw pointer to the object, so it must leave the world before reset frees it.
  if (c.object) {
    RemoveOwn(c);
    c.object.reset();
  } else if (c.body != kNone) {
    RebuildBody(c.body);
  }
}

// std::remove keeps the remaining slots in order, which matters because RebuildBody takes friction
// and bounciness from the first live solid collider in the list.
void ColliderSystem::Detach(uint32_t slot) {
  ColliderRecord& c = _state.colliders[slot];
  if (c.body == kNone) return;
  auto& list = _state.bodies[c.body].colliders;
  list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  c.body = kNone;
}

void ColliderSystem::ConfigureOwnObject(uint32_t slot) {
  ColliderRecord& c = _state.colliders[slot];
  bool moving = c.body != kNone && _state.bodies[c.body].type != BodyType::Static;
  // A trigger riding a body is moved by us, which is what Bullet calls kinematic; that
  // also lets it meet static colliders in the broad phase.
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // forceActivationState is needed because setActivationState refuses to leave
  // DISABLE_DEACTIVATION, which would keep a trigger awake after its body turned static.
  c.object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Bullet picks the collision algorithm and applies the filter when a pair forms, so a new shape or
// mask needs the object taken out and added again. c.object must exist; on a parked body AddOwn
// leaves it outside.
void ColliderSystem::ReinsertOwnObject(uint32_t slot) {
  ColliderRecord& c = _state.colliders[slot];
  RemoveOwn(c);
  c.object->setCollisionShape(c.built.shape());
  c.object->setWorldTransform(WorldTransform(c));
  AddOwn(c);
  ConfigureOwnObject(slot);
}

// Derives the body's shape, filter and surface from its live solid colliders. With none left, the
// body gets the empty shape and a zero group and mask.
void ColliderSystem::RebuildBody(uint32_t body) {
  _scratch.clear();
  for (uint32_t slot : _state.bodies[body].colliders) {
    const ColliderRecord& c = _state.colliders[slot];
    if (c.epoch != 0 && !c.isTrigger) _scratch.push_back(slot);
  }
  btCollisionShape* shape = _state.bullet.emptyShape();
  std::unique_ptr<btCompoundShape> compound;
  int group = 0, mask = 0;
  float friction = 0.6f, restitution = 0;
  if (!_scratch.empty()) {
    const ColliderRecord& first = _state.colliders[_scratch.front()];
    friction = first.friction;
    restitution = first.bounciness;
    // One centred shape can serve the body directly; an offset or a second collider needs a
    // compound to hold the child transforms.
    if (_scratch.size() == 1 && IsIdentity(LocalTransform(first))) {
      shape = first.built.shape();
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(_scratch.size()));
      for (uint32_t slot : _scratch) compound->addChildShape(LocalTransform(_state.colliders[slot]), _state.colliders[slot].built.shape());
      shape = compound.get();
    }
    // The body has a single filter, so it takes the union of its colliders' bits: groups 1 and 4
    // give 5. It can therefore meet whatever any one of its colliders could.
    for (uint32_t slot : _scratch) {
      group |= _state.bullet.GroupOf(_state.colliders[slot].layer);
      mask |= _state.bullet.MaskOf(_state.colliders[slot].layer);
    }
  }
  // Moving the unique_ptr does not move the compound, so shape still points at it.
  _bodies.ReplaceShape(body, shape, std::move(compound), group, mask, friction, restitution);
}

void ColliderSystem::SetEnabled(uint32_t slot, bool enabled) {
  ColliderRecord& c = _state.colliders[slot];
  // Returning early keeps the epoch, so running contacts do not start over.
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  if (enabled) {
    Enter(slot);
  } else {
    Leave(slot);
  }
}

// The flag can decide between an own object and a share in the body's shape, so the collider
// leaves in its old form and enters in the new one. Its contacts then begin again with an enter.
void ColliderSystem::SetTrigger(uint32_t slot, bool isTrigger) {
  ColliderRecord& c = _state.colliders[slot];
  if (c.isTrigger == isTrigger) return;
  bool live = c.epoch != 0;
  Leave(slot);
  _state.colliders[slot].isTrigger = isTrigger;
  if (live) Enter(slot);
}

void ColliderSystem::SetShape(uint32_t slot, const ColliderShape& shape) {
  ColliderRecord& c = _state.colliders[slot];
  c.source = ShapeSource::From(shape);
  BuiltShape old = std::move(c.built);  // alive until Bullet no longer uses it
  Rebuild(slot, c.scale);
  WarnIfMeshOnDynamic(_state.colliders[slot], _state);
  ColliderRecord& fresh = _state.colliders[slot];
  // Outside the world nothing uses the shape yet; Enter will pick up the new one. For a live
  // collider the epoch stays, so a contact that persists goes on as a stay.
  if (fresh.epoch == 0) return;
  if (fresh.object) {
    ReinsertOwnObject(slot);
  } else {
    RebuildBody(fresh.body);
  }
}

void ColliderSystem::SetScale(uint32_t slot, Vector3 scale) {
  ColliderRecord& c = _state.colliders[slot];
  if (c.scale == scale) return;
  // Measured before Rescale, which may move the shape's offset; ResizedInPlace compares it with
  // the state afterwards.
  bool wasIdentity = IsIdentity(LocalTransform(c));
  if (c.built.Rescale(c.source, scale)) {
    c.scale = scale;
    if (c.epoch != 0) ResizedInPlace(slot, wasIdentity);
    return;
  }
  BuiltShape old = std::move(c.built);
  Rebuild(slot, scale);
  ColliderRecord& fresh = _state.colliders[slot];
  if (fresh.epoch == 0) return;
  if (fresh.object) {
    ReinsertOwnObject(slot);
  } else {
    RebuildBody(fresh.body);
  }
}

void ColliderSystem::ResizedInPlace(uint32_t slot, bool wasIdentity) {
  ++_state.stats.inPlaceResizes;
  ColliderRecord& c = _state.colliders[slot];
  if (c.object) {
    c.object->setWorldTransform(WorldTransform(c));
    RefreshOwnBounds(c);
    // Points cached for the old size would otherwise linger in the manifolds.
    if (c.object->getBroadphaseHandle()) _state.bullet.ForgetContactPoints(*c.object);
    return;
  }
  BodyRecord& body = _state.bodies[c.body];
  if (body.compound) {
    // Only the child's offset moved; the compound keeps its children and their algorithms.
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
      // The false puts off recomputing the compound's bounds, which is then done once after the
      // loop.
      if (body.compound->getChildShape(i) == c.built.shape()) body.compound->updateChildTransform(i, LocalTransform(c), false);
    }
    body.compound->recalculateLocalAabb();
  } else if (wasIdentity != IsIdentity(LocalTransform(c))) {
    RebuildBody(c.body);  // the shape now sits off the body's centre: it needs a compound
    return;
  }
  _bodies.ShapeResized(c.body);
}

void ColliderSystem::SetLayer(uint32_t slot, int layer) {
  ColliderRecord& c = _state.colliders[slot];
  if (c.layer == layer) return;
  // Remembered because Leave zeroes the epoch. Bullet takes an object's group and mask only as it
  // is added, hence the full exit and entry.
  bool live = c.epoch != 0;
  Leave(slot);
  ColliderRecord& fresh = _state.colliders[slot];
  fresh.layer = layer;
  _state.bullet.TagShape(fresh.built.shape(), static_cast<int>(slot), layer);
  if (live) Enter(slot);
}

void ColliderSystem::SetPose(uint32_t slot, Vector3 position, Quaternion rotation) {
  ColliderRecord& c = _state.colliders[slot];
  c.position = position;
  c.rotation = rotation;
  if (c.epoch == 0) return;
  if (c.object) {
    c.object->setWorldTransform(WorldTransform(c));
    RefreshOwnBounds(c);
  } else {
    // A solid collider's pose is baked into its body's shape, and moving it off centre may call
    // for a compound.
    RebuildBody(c.body);
  }
}

// Leave and Detach must run while c.body still names the old body, so that body's shape and list
// lose the collider before the new one gains it.
void ColliderSystem::SetBody(uint32_t slot, int32_t body, Vector3 position, Quaternion rotation) {
  bool live = _state.colliders[slot].epoch != 0;
  Leave(slot);
  Detach(slot);
  ColliderRecord& c = _state.colliders[slot];
  c.body = body;
  c.position = position;
  c.rotation = rotation;
  if (body != kNone) {
    _state.bodies[body].colliders.push_back(slot);
    WarnIfMeshOnDynamic(c, _state);
  }
  if (live) Enter(slot);
}

// Works for disabled colliders too, since it reads the built shape and no Bullet object. Corners
// (0,0,0) and (2,4,6) give centre (1,2,3) and extents (1,2,3), which are half sizes.
Bounds ColliderSystem::WorldBounds(uint32_t slot) const {
  const ColliderRecord& c = _state.colliders[slot];
  btVector3 lo, hi;
  c.built.shape()->getAabb(WorldTransform(c), lo, hi);
  Bounds b;
  b.center = ToEngine((lo + hi) * 0.5f);
  b.extents = ToEngine((hi - lo) * 0.5f);
  return b;
}

void ColliderSystem::SyncTriggers(uint32_t body) {
  for (uint32_t slot : _state.bodies[body].colliders) {
    ColliderRecord& c = _state.colliders[slot];
    if (!c.object) continue;
    c.object->setWorldTransform(WorldTransform(c));
    RefreshOwnBounds(c);
  }
}

void ColliderSystem::SyncMovingTriggers() {
  for (uint32_t b : _state.moving) {
    const BodyRecord& body = _state.bodies[b];
    // A sleeping body has not moved, so its triggers are already in place.
    if (body.type != BodyType::Dynamic || !body.rigidBody->isActive()) continue;
    for (uint32_t slot : body.colliders) {
      ColliderRecord& c = _state.colliders[slot];
      // Bounds follow at the next step or query, like every other moving object's.
      if (c.object) c.object->setWorldTransform(WorldTransform(c));
    }
  }
}

void ColliderSystem::Relayer(uint32_t body, int layer) {
  BodyRecord& b = _state.bodies[body];
  int group = 0, mask = 0;
  for (uint32_t slot : b.colliders) {
    ColliderRecord& c = _state.colliders[slot];
    if (c.layer == layer) {
      // unchanged
    } else if (c.epoch != 0 && !b.parked) {
      // SetLayer changes no body's collider list, so this walk stays valid.
      SetLayer(slot, layer);  // a live collider's pairs end: the slow path, as SetColliderLayer
      continue;
    } else {
      c.layer = layer;
      _state.bullet.TagShape(c.built.shape(), static_cast<int>(slot), layer);
    }
    if (c.epoch != 0 && !c.isTrigger) {
      group |= _state.bullet.GroupOf(layer);
      mask |= _state.bullet.MaskOf(layer);
    }
  }
  // Parked colliders were only retagged, with no RebuildBody, so the filter is stored here.
  // Otherwise the RebuildBody calls within SetLayer have set it.
  if (b.parked) {
    b.group = group;
    b.mask = mask;
  }
}

// The body's parked flag must already hold the new value, because AddOwn turns away objects of a
// parked body.
void ColliderSystem::OnParked(uint32_t body, bool parked) {
  for (uint32_t slot : _state.bodies[body].colliders) {
    ColliderRecord& c = _state.colliders[slot];
    if (c.epoch == 0) continue;
    // A fresh number and not 0: the collider still counts as live and returns on release without
    // Enter.
    if (parked) c.epoch = _state.nextEpoch++;  // its pairs are over, silently
    if (!c.object) continue;
    ConfigureOwnObject(slot);
    if (parked) {
      RemoveOwn(c);
    } else {
      c.object->setWorldTransform(WorldTransform(c));
      AddOwn(c);
    }
  }
}

void ColliderSystem::OnBodyTypeChanged(uint32_t body) {
  for (uint32_t slot : _state.bodies[body].colliders) {
    ColliderRecord& c = _state.colliders[slot];
    if (c.object) ConfigureOwnObject(slot);
    WarnIfMeshOnDynamic(c, _state);
  }
}

// Own objects get their new masks through AddOwn, solid colliders through the rebuild of each
// body.
void ColliderSystem::RefreshFilters() {
  for (uint32_t i = 0; i < _state.colliders.Capacity(); ++i) {
    if (_state.colliders.Alive(i) && _state.colliders[i].object) ReinsertOwnObject(i);
  }
  for (uint32_t b = 0; b < _state.bodies.Capacity(); ++b) {
    if (_state.bodies.Alive(b)) RebuildBody(b);
  }
}

}  // namespace engine::physics_detail
