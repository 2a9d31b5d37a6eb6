#pragma once
// Private state of a PhysicsSystem, shared by the component sources. The components keep
// their ids and list positions; this keeps the lists, the buffered contact reports and the
// world. Nothing here allocates per step once the buffers have grown.
#include <engine/core/Collision.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Joint;

struct PhysicsSystem::Impl final : ContactListener {
  Impl();
  ~Impl() override;

  // --- Frame -------------------------------------------------------------------------
  void FixedStep();
  void SyncTransforms();
  /// Bodies and colliders to their transforms (the part of SyncTransforms joints need).
  void SyncPoses();
  /// What a component is to the physics: a collider, a body or neither; learnt once per
  /// registered type, so that the per-step walk over moved objects casts nothing.
  enum class PartKind : unsigned char { Other, Collider, Body };
  PartKind KindOf(Component* c);
  void SyncCollider(Collider* c);
  void SyncLayer(Collider* c);
  void WriteBack();

  // --- Registration (component enable, disable, destroy) -------------------------------
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void ParkBody(Rigidbody* rb);
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void DestroyCollider(Collider* c);
  /// Creates a collider, or moves it to the body it belongs to now, and gives it its pose.
  void Realize(Collider* c);
  void RealizePending();
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  /// Makes, keeps or drops the physics joint so it ties the bodies the component names.
  void RefreshJoint(Joint* j);

  // --- Contacts ------------------------------------------------------------------------
  enum class Kind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
  struct Contact {
    Kind kind;
    ColliderId a, b;
    Collider* colliderA;
    Collider* colliderB;
    uint32_t generationA, generationB;
    Vector3 relativeVelocity;  // a's minus b's
    uint32_t firstPoint, pointCount;
  };
  struct Break {
    JointId id;
    Joint* joint;
  };
  void OnCollisionEnter(const ContactReport& r) override { Buffer(Kind::CollisionEnter, r); }
  void OnCollisionStay(const ContactReport& r) override { Buffer(Kind::CollisionStay, r); }
  void OnCollisionExit(const ContactReport& r) override { Buffer(Kind::CollisionExit, r); }
  void OnTriggerEnter(const TriggerContact& t) override { Buffer(Kind::TriggerEnter, t); }
  void OnTriggerStay(const TriggerContact& t) override { Buffer(Kind::TriggerStay, t); }
  void OnTriggerExit(const TriggerContact& t) override { Buffer(Kind::TriggerExit, t); }
  void OnJointBreak(JointId id, void* userData) override;
  void Buffer(Kind kind, const ContactReport& r);
  void Buffer(Kind kind, const TriggerContact& t);
  void DeliverContacts();
  void DeliverBreaks();
  bool Live(const Contact& c) const;
  /// Live(), asked again only after something took a collider out since `checked`.
  bool StillLive(const Contact& c, uint64_t& checked) const;
  void DeliverSide(const Contact& c, bool fromB, uint64_t& checked);
  void Send(const Contact& c, GameObject* go, const Collision& record, Collider* other, uint64_t& checked);

  // --- Helpers -------------------------------------------------------------------------
  /// Appends the components behind `overlaps` (bodies without one are not the caller's).
  int CollectOverlaps(std::vector<Collider*>& results) const;
  /// Syncs, runs one world query into the scratch list, and appends its components.
  template <class Query>
  int OverlapInto(std::vector<Collider*>& results, Query query) {
    SyncTransforms();
    overlaps.clear();
    query(world, overlaps);
    return CollectOverlaps(results);
  }
  static Rigidbody* FindBody(const Collider* c);
  static bool ChainIntact(const Collider* c);
  static void RecordChain(Collider* c);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T* item);
  void Unqueue(Collider* c);
  void Queue(Collider* c);
  void DetachFromBody(Collider* c);
  int LayerOf(Collider* c);

  PhysicsWorld world;
  World* host = nullptr;
  int hook = 0;
  long long steps = 0;
  long long insertionsSeen = 0;  // broad-phase insertions up to the last step

  std::vector<Rigidbody*> bodies;     // enabled, each with a body
  std::vector<Collider*> colliders;   // enabled
  struct TypeKind {
    const TypeInfo* type;
    PartKind kind;
  };
  std::vector<TypeKind> kinds;
  std::vector<Collider*> pending;     // enabled, to be created or moved to another body
  std::vector<Joint*> joints;         // enabled
  bool bodyOrderStale = false;
  // Bumped whenever a collider stops taking part (disabled, destroyed, or its body gone).
  uint64_t removals = 0;

  std::vector<Contact> contacts;
  std::vector<ContactPoint> points;
  std::vector<ContactPoint> flipped;  // b's view of the points being delivered
  std::vector<Break> breaks;
  std::vector<OverlapHit> overlaps;   // query scratch
  std::vector<Collider*> below;       // AddBody scratch: the colliders under a new body
};

}  // namespace engine
