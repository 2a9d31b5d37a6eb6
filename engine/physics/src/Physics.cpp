/*
 * Answers scene queries and changes physics settings for the current world. Queries go through
 * Existing and come back empty when the world has no physics system, while settings go through
 * ForSettings, which creates one. Raycast turns the physics world's hit into components, and the
 * overlap calls leave that to the system's OverlapInto, each passing only its own shape test.
 */
#include "PhysicsSystemImpl.h"

#include <engine/core/Transform.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Log.h>

#include <string>

namespace engine {

namespace {

// Queries in a world without physics components find nothing, and make no system.
PhysicsSystem* Existing() {
  World* w = World::Current();
  return w ? w->FindExtension<PhysicsSystem>() : nullptr;
}

// Settings belong to a world's physics: made on first use, refused without a world.
PhysicsSystem* ForSettings(const char* op) {
  if (World::Current()) return &PhysicsSystem::Get();
  Log::Error(std::string("Physics::") + op + ": no world");
  return nullptr;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, ColliderHit* hit, float maxDistance, LayerMask layers,
                      bool hitTriggers) {
  PhysicsSystem* s = Existing();
  if (!s) return false;
  PhysicsSystem::Impl& impl = *s->_impl;
  // Comes before the cast, so that colliders and poses still waiting to be synced count in it.
  impl.SyncTransforms();
  RaycastHit h;
  // On a miss the caller's `hit` keeps its old contents.
  if (!impl.world.Raycast(origin, direction, maxDistance, &h, {layers, hitTriggers})) return false;
  if (hit) {
    // Realize stores the Collider pointer itself as user data, so casting straight back from void*
    // is valid.
    auto* c = static_cast<Collider*>(h.colliderUserData);
    hit->point = h.point;
    hit->normal = h.normal;
    hit->distance = h.distance;
    hit->collider = c;
    hit->rigidbody = c ? c->attachedRigidbody() : nullptr;
    // A collider on a child object reports its body's transform; one without a body reports its
    // own.
    hit->transform = hit->rigidbody ? hit->rigidbody->transform() : (c ? c->transform() : nullptr);
  }
  return true;
}

// Allocates a new vector for each call; the overload below lets a caller reuse one.
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layers, bool hitTriggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layers, hitTriggers);
  return out;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask layers,
                           bool hitTriggers) {
  PhysicsSystem* s = Existing();
  // Without a physics system the count is 0 and `results` is left as it was.
  return !s ? 0 : s->_impl->OverlapInto(results, [&](PhysicsWorld& w, std::vector<OverlapHit>& out) {
    w.OverlapSphere(center, radius, out, {layers, hitTriggers});
  });
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<Collider*>& results,
                        LayerMask layers, bool hitTriggers) {
  PhysicsSystem* s = Existing();
  return !s ? 0 : s->_impl->OverlapInto(results, [&](PhysicsWorld& w, std::vector<OverlapHit>& out) {
    w.OverlapBox(center, halfExtents, rotation, out, {layers, hitTriggers});
  });
}

int Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                            LayerMask layers, bool hitTriggers) {
  PhysicsSystem* s = Existing();
  return !s ? 0 : s->_impl->OverlapInto(results, [&](PhysicsWorld& w, std::vector<OverlapHit>& out) {
    w.OverlapCapsule(point0, point1, radius, out, {layers, hitTriggers});
  });
}

Vector3 Physics::gravity() {
  PhysicsSystem* s = ForSettings("gravity");
  // Without a world the error is logged and this default is returned, so callers still get a
  // usable vector.
  return s ? s->_impl->world.GetGravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsSystem* s = ForSettings("SetGravity")) s->_impl->world.SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores whether layers collide, so the flag is inverted: ignoring a pair passes
  // false.
  if (PhysicsSystem* s = ForSettings("IgnoreLayerCollision")) s->_impl->world.SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* s = ForSettings("GetIgnoreLayerCollision");
  // Without a world the answer is false, meaning the pair is not ignored.
  return s && !s->_impl->world.GetLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
  // Uses Existing because without a physics system there is nothing to sync, and that is no error.
  if (PhysicsSystem* s = Existing()) s->_impl->SyncTransforms();
}

}  // namespace engine
