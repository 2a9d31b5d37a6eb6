#pragma once
// Everything one PhysicsWorld holds, shared by the systems that work on it. Bullet refers
// back to records only through slot numbers (userIndex fields), never pointers, so the
// record vectors may grow freely.
#include "BulletWorld.h"
#include "LayerMatrix.h"
#include "ShapeBuilder.h"
#include "SlotMap.h"

#include <engine/physics/PhysicsWorld.h>

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btCollisionObject;
class btGeneric6DofSpring2Constraint;

namespace engine::physics_detail {

struct BodyRecord {
  std::unique_ptr<btRigidBody> rigidBody;
  std::unique_ptr<btCompoundShape> compound;  // set while the solid colliders need one
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0;
  bool useGravity = true;
  bool allowSleep = true;
  /// Kept out of Bullet until released (debris waiting for its building to break).
  bool parked = false;
  int32_t movingIndex = -1;  // position in WorldState::moving, -1 while static
  BodyConstraints constraints = BodyConstraints::None;
  int group = 0;  // broad-phase filter of the solid colliders
  int mask = 0;
  void* userData = nullptr;
  std::vector<uint32_t> colliders;  // attached collider slots, solid and trigger
  Vector3 preStepVelocity;          // for the impact velocity of contact reports
  BodyRecord();
  BodyRecord(BodyRecord&&) noexcept;
  BodyRecord& operator=(BodyRecord&&) noexcept;
  ~BodyRecord();
};

struct ColliderRecord {
  ShapeSource source;
  BuiltShape built;
  /// Own Bullet object for triggers and static colliders; null while part of a body's shape.
  std::unique_ptr<btCollisionObject> object;
  int32_t body = kNone;
  Vector3 position;  // relative to the body when attached, else world
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  bool isTrigger = false;
  bool enabled = true;
  bool reportContacts = true;
  int layer = 0;
  float friction = 0.6f;
  float bounciness = 0;
  void* userData = nullptr;
  /// Non-zero while the collider is in the world; a new value each time it enters, so
  /// contact pairs recorded under an old value are known to be over.
  uint32_t epoch = 0;
  ColliderRecord();
  ColliderRecord(ColliderRecord&&) noexcept;
  ColliderRecord& operator=(ColliderRecord&&) noexcept;
  ~ColliderRecord();
};

struct JointRecord {
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  ConfigurableJointDef def;  // a fixed joint is stored as all axes locked
  bool configurable = false;
  int32_t body = kNone;
  int32_t connected = kNone;  // kNone: the world
  bool enabled = true;
  bool broken = false;
  bool inWorld = false;
  JointRecord();
  JointRecord(JointRecord&&) noexcept;
  JointRecord& operator=(JointRecord&&) noexcept;
  ~JointRecord();
};

struct WorldState {
  explicit WorldState(const WorldDef& def) : bullet(def, layers) {}
  LayerMatrix layers;  // before bullet, which keeps a reference
  BulletWorld bullet;
  SlotMap<BodyRecord> bodies;
  SlotMap<ColliderRecord> colliders;
  SlotMap<JointRecord> joints;
  /// Slots of the bodies that can move (dynamic or kinematic): per-step work walks these,
  /// not every slot, so parked and static things cost nothing.
  std::vector<uint32_t> moving;
  PhysicsStats stats;
  float stepDt = 0.02f;     // the step that damping and break thresholds are tuned for
  uint32_t nextEpoch = 1;
  bool boundsStale = false;  // Bullet refreshes bounds before a step, not after it
};

}  // namespace engine::physics_detail
