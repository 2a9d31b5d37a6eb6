/*
 * Answers ray and overlap queries on Bullet's world in terms of engine colliders and bodies. Once
 * the input is accepted, both kinds call RefreshBounds, because the broad phase picks candidates
 * by their stored boxes. A ray goes through NearestRay, which keeps the closest accepted hit; the
 * overlap shapes meet in Overlap, which walks the broad-phase trees with LeafVisitor and gathers
 * touching colliders in ShapeOverlap. Filtering runs twice: ObjectPasses on whole Bullet objects,
 * then ColliderPasses on the collider found. Overlap queries share one traversal stack, so they
 * must not nest or run in parallel on one QuerySystem.
 */
#include "QuerySystem.h"

#include "BulletConvert.h"
#include "ColliderLookup.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace engine::physics_detail {
namespace {

// Keeps the ray's end point finite when the caller passes infinity as the distance; hits beyond
// this length are not found.
constexpr float kMaxRayLength = 1e5f;

// Object level: the broad-phase group is the union of the object's collider layers.
bool ObjectPasses(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
  // A coarse test: a compound on layers 1 and 3 passes a filter for layer 3 even if the ray meets
  // its layer 1 child, so the hit collider is tested again in ColliderPasses.
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & filter.layers) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return filter.includeTriggers || object->hasContactResponse();
}

// The exact test, run on the single collider that was hit, with its own layer and trigger flag.
bool ColliderPasses(const ColliderRecord& c, const QueryFilter& filter) {
  return (filter.layers & LayerMatrix::Bit(c.layer)) != 0 && (filter.includeTriggers || !c.isTrigger);
}

// Keeps the nearest hit that passes the filter. The base class's m_closestHitFraction starts at 1,
// the ray's end, and shrinks with each accepted hit.
struct NearestRay : btCollisionWorld::RayResultCallback {
  NearestRay(const WorldState& state, const QueryFilter& filter) : state(state), filter(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_collisionObject;
    // Bullet gives no local shape info for some shapes; -1 then stands for "no part" in the
    // lookup.
    int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
    int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    int slot = ColliderOfPart(object->getCollisionShape(), part, index);
    // Returning the old fraction leaves the ray unclipped, so a rejected collider does not hide an
    // accepted one behind it.
    if (slot < 0 || !ColliderPasses(state.colliders[slot], filter)) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = object;
    collider = slot;
    // A local normal is only rotated into world space; the object's translation must not touch a
    // direction.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  const WorldState& state;
  const QueryFilter& filter;
  int collider = kNone;
  btVector3 normal{0, 0, 0};
};

// Appends each touching collider once to the caller's vector. It holds references to the state,
// filter and vector, so it must not outlive the query.
struct ShapeOverlap : btCollisionWorld::ContactResultCallback {
  ShapeOverlap(const WorldState& state, const QueryFilter& filter, const btCollisionObject* query,
                std::vector<OverlapHit>& out)
      : state(state), filter(filter), query(query), out(out), first(out.size()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance means the surfaces are still apart; zero, which is bare contact, counts
    // as an overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the pair in either order, so the side that is not the query object is
    // looked up.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
    // Compound children and mesh triangles come wrapped; climb to the shape that is a collider.
    while (other && other->getCollisionShape()->getUserIndex() < 0) other = other->m_parent;
    if (!other) return 0;
    int slot = other->getCollisionShape()->getUserIndex();
    const ColliderRecord& c = state.colliders[slot];
    if (!ColliderPasses(c, filter)) return 0;
    ColliderId id = state.colliders.IdOf<ColliderTag>(slot);
    // One collider can yield many contact points. The search starts at first, so entries the
    // caller already had in the vector are neither compared nor changed.
    for (size_t i = first; i < out.size(); ++i) {
      if (out[i].collider == id) return 0;
    }
    OverlapHit hit;
    hit.collider = id;
    hit.colliderUserData = c.userData;
    // A collider without a body leaves the hit's body fields at their defaults.
    if (c.body != kNone) {
      hit.body = state.bodies.IdOf<BodyTag>(c.body);
      hit.bodyUserData = state.bodies[c.body].userData;
    }
    out.push_back(hit);
    return 0;
  }

  const WorldState& state;
  const QueryFilter& filter;
  const btCollisionObject* query;
  std::vector<OverlapHit>& out;
  size_t first;
};

// Runs the narrow phase for every broad-phase leaf the query's box overlaps.
struct LeafVisitor : btDbvt::ICollide {
  LeafVisitor(btCollisionWorld& world, btCollisionObject& query, ShapeOverlap& overlap)
      : world(world), query(query), overlap(overlap) {}
  void Process(const btDbvtNode* leaf) override {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The filter is applied here because contactPairTest does not call needsCollision itself.
    if (other == &query || !overlap.needsCollision(proxy)) return;
    world.contactPairTest(&query, other, overlap);
  }
  btCollisionWorld& world;
  btCollisionObject& query;
  ShapeOverlap& overlap;
};

}  // namespace

QuerySystem::QuerySystem(WorldState& state) : _state(state), _stack(std::make_unique<btAlignedObjectArray<const btDbvtNode*>>()) {}
QuerySystem::~QuerySystem() = default;

// Brings broad-phase boxes up to date at most once per time boundsStale is set; further queries
// return at the first line.
void QuerySystem::RefreshBounds() {
  if (!_state.boundsStale) return;
  auto& world = _state.bullet.world();
  for (uint32_t b : _state.moving) {
    btRigidBody& rb = *_state.bodies[b].rigidBody;
    if (!rb.isActive()) continue;
    if (rb.isInWorld()) world.updateSingleAabb(&rb);
    // Colliders with a Bullet object of their own have a separate broad-phase box, which the
    // update of the body's box does not cover.
    for (uint32_t slot : _state.bodies[b].colliders) {
      btCollisionObject* own = _state.colliders[slot].object.get();
      if (own && own->getBroadphaseHandle()) world.updateSingleAabb(own);
    }
  }
  _state.boundsStale = false;
}

bool QuerySystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                          const QueryFilter& filter) {
  Vector3 dir = direction.normalized();
  // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  RefreshBounds();
  float length = std::min(maxDistance, kMaxRayLength);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  NearestRay ray(_state, filter);
  _state.bullet.world().rayTest(from, to, ray);
  if (ray.collider == kNone) return false;
  if (hit) {
    const ColliderRecord& c = _state.colliders[ray.collider];
    *hit = {};
    // Bullet reports a fraction of the clamped ray, so it is scaled by length and not by
    // maxDistance: fraction 0.25 on a ray of 40 gives distance 10.
    hit->distance = float(ray.m_closestHitFraction) * length;
    hit->point = origin + dir * hit->distance;
    hit->normal = ToEngine(ray.normal.normalized());
    hit->collider = _state.colliders.IdOf<ColliderTag>(ray.collider);
    hit->colliderUserData = c.userData;
    if (c.body != kNone) {
      hit->body = _state.bodies.IdOf<BodyTag>(c.body);
      hit->bodyUserData = _state.bodies[c.body].userData;
    }
  }
  return true;
}

int QuerySystem::Overlap(btCollisionShape& shape, const btTransform& pose, std::vector<OverlapHit>& results,
                         const QueryFilter& filter) {
  RefreshBounds();
  // This object lives only for the call and is not added to the world, so it has no broad-phase
  // entry and other queries cannot find it.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  size_t before = results.size();
  ShapeOverlap overlap(_state, filter, &query, results);
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  const ATTRIBUTE_ALIGNED16(btDbvtVolume) box = btDbvtVolume::FromMM(lo, hi);
  LeafVisitor visit(_state.bullet.world(), query, overlap);
  // Bullet's broad phase keeps two trees, one for recently moved objects and one for settled ones;
  // both must be walked or colliders would be missed.
  for (btDbvt& tree : _state.bullet.broadphase().m_sets) tree.collideTVNoStackAlloc(tree.m_root, box, *_stack, visit);
  return static_cast<int>(results.size() - before);
}

int QuerySystem::OverlapSphere(Vector3 center, float radius, std::vector<OverlapHit>& results,
                               const QueryFilter& filter) {
  if (!(radius > 0)) return 0;
  btSphereShape sphere(radius);
  return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results, filter);
}

int QuerySystem::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<OverlapHit>& results,
                            const QueryFilter& filter) {
  if (!(halfExtents.x > 0) || !(halfExtents.y > 0) || !(halfExtents.z > 0)) return 0;
  btBoxShape box(ToBt(halfExtents));
  // The query box is exact: a margin would widen it by Bullet's default 4 cm.
  box.setMargin(std::min({0.04f, halfExtents.x * 0.5f, halfExtents.y * 0.5f, halfExtents.z * 0.5f}));
  return Overlap(box, ToBt(center, rotation), results, filter);
}

int QuerySystem::OverlapCapsule(Vector3 p0, Vector3 p1, float radius, std::vector<OverlapHit>& results,
                                const QueryFilter& filter) {
  if (!(radius > 0)) return 0;
  Vector3 axis = p1 - p0;
  float length = axis.magnitude();
  // Nearly equal end points give no usable axis, and dividing by length would blow up; the capsule
  // is then just a sphere at p0.
  if (!(length > 1e-6f)) return OverlapSphere(p0, radius, results, filter);
  // Bullet's capsule runs along its local Y: turn Y onto the axis.
  Quaternion turn = Quaternion::FromToRotation(Vector3::up(), axis / length);
  // Bullet's height is the distance between the cap centres, which is what p0 and p1 are: points 2
  // apart with radius 0.5 make a capsule 3 long overall.
  btCapsuleShape capsule(radius, length);
  return Overlap(capsule, ToBt((p0 + p1) * 0.5f, turn), results, filter);
}

}  // namespace engine::physics_detail
