#pragma once
// A world of rigid bodies, colliders and joints on Bullet. Callers hold small ids and
// describe objects with definition structs; everything behind them stays private.
// Calls with a null or stale id log an error and do nothing (getters return defaults).
#include <engine/math/Bounds.h>
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>
#include <engine/physics/BodyDef.h>
#include <engine/physics/ColliderDef.h>
#include <engine/physics/ContactEvents.h>
#include <engine/physics/JointDef.h>
#include <engine/physics/PhysicsIds.h>
#include <engine/physics/PhysicsQueries.h>

#include <memory>
#include <vector>

namespace engine {

struct WorldDef {
  Vector3 gravity{0, -9.81f, 0};  ///< m/s²
  int solverIterations = 10;      ///< more is stiffer stacks and joints, and slower
};

/// Counters of what the world did to Bullet, for tests, benchmarks and the debug overlay.
struct PhysicsStats {
  long long broadphaseInsertions = 0;  ///< objects (re-)added to Bullet's broad phase
  long long broadphaseRemovals = 0;    ///< objects taken out of it (destroys included)
  long long shapeBuilds = 0;           ///< collider shapes built anew
  long long inPlaceResizes = 0;        ///< scale changes applied to the existing shape
  long long broadphaseRebalances = 0;  ///< OptimizeBroadphase calls that did the work
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World ---------------------------------------------------------------------------
  /// Advances by dt seconds (the fixed step, 0.02), then reports contacts to the listener.
  void Step(float dt);
  /// Receives contact and joint-break reports; null silences them. Not owned.
  void SetContactListener(ContactListener* listener);
  /// m/s², for every body that uses gravity; default (0, -9.81, 0).
  void SetGravity(Vector3 gravity);
  Vector3 GetGravity() const;
  /// Whether colliders on two layers collide and overlap (all pairs do by default).
  /// Meant for set-up: changing it re-inserts every object.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // --- Bodies --------------------------------------------------------------------------
  /// A body without colliders yet; attach them with CreateCollider(def.body = id).
  BodyId CreateBody(const BodyDef& def);
  /// Destroys the body with its colliders and the joints attached to it.
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  /// Switching type keeps the body's contacts: no Exit/Enter is reported for them.
  /// A parked body stays parked (and static to Bullet) until released.
  void SetBodyType(BodyId id, BodyType type);
  /// Stops the body and takes it out of Bullet: it costs nothing per step (not even in
  /// Bullet's own loops over its objects), meets nothing and is found by no query until
  /// released. Its pairs end silently. Its pose and shape stay and can still be set.
  void ParkBody(BodyId id);
  bool IsParked(BodyId id) const;
  /// Turns a parked body into a dynamic one on its layer with its velocity, impulse and
  /// spin, in one insertion into Bullet (shapes are not rebuilt; Bullet's memory is pooled,
  /// so it reaches no heap). An unparked dynamic body just takes the velocities.
  void ReleaseBody(BodyId id, const ReleaseDef& def);
  BodyType GetBodyType(BodyId id) const;
  /// kg, typical 0.1..100; the inertia follows the colliders' shapes.
  void SetMass(BodyId id, float kg);
  float GetMass(BodyId id) const;
  void SetUseGravity(BodyId id, bool on);
  /// 1/s; each step v *= 1 / (1 + drag * dt). 0 for none, 10 for thick mud.
  void SetDrag(BodyId id, float drag);
  /// 1/s, as SetDrag for the spin; default 0.05.
  void SetAngularDrag(BodyId id, float drag);
  /// Freezes movement or turning about world axes.
  void SetConstraints(BodyId id, BodyConstraints constraints);
  BodyConstraints GetConstraints(BodyId id) const;
  /// m/s; only dynamic bodies take it (a kinematic body's velocity comes from its moves).
  void SetLinearVelocity(BodyId id, Vector3 metresPerSecond);
  Vector3 GetLinearVelocity(BodyId id) const;
  /// rad/s about world axes; only dynamic bodies take it.
  void SetAngularVelocity(BodyId id, Vector3 radiansPerSecond);
  Vector3 GetAngularVelocity(BodyId id) const;
  /// Linear push through the centre of mass; ignored by static and kinematic bodies.
  void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
  /// N·m about world axes (or rad/s, rad/s² for the mass-free modes).
  void AddTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A push at a world point, which also turns the body.
  void AddForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A blast at `center`: pushes along the line from the centre (lowered by
  /// `upwardsModifier` metres, to throw things up) to the body, at the body's point nearest
  /// the centre, falling off linearly to nothing at `radius` (0: no fall-off).
  void AddExplosionForce(BodyId id, float force, Vector3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  /// Teleports: no velocity is implied, nothing is swept on the way.
  void SetBodyPose(BodyId id, Vector3 position, Quaternion rotation);
  /// Moves a kinematic body there during the next step, pushing what it meets on the way.
  /// On other bodies this teleports.
  void MovePosition(BodyId id, Vector3 position);
  void MoveRotation(BodyId id, Quaternion rotation);
  /// Pose after the last step (or the last teleport/move), for syncing transforms.
  Vector3 GetBodyPosition(BodyId id) const;
  Quaternion GetBodyRotation(BodyId id) const;
  /// Resting bodies fall asleep after about 2 s below their sleep speeds; contacts,
  /// forces and moves wake them.
  bool IsAwake(BodyId id) const;
  void WakeUp(BodyId id);
  void Sleep(BodyId id);
  void* GetBodyUserData(BodyId id) const;
  void SetBodyUserData(BodyId id, void* userData);
  /// World bounds of the body's solid colliders (its position when it has none).
  Bounds GetBodyBounds(BodyId id) const;

  // --- Colliders -----------------------------------------------------------------------
  /// Fails (null id, logged) when def.body is given but stale.
  ColliderId CreateCollider(const ColliderDef& def);
  void DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  /// A disabled collider neither collides nor is found by queries; its pairs end silently.
  void SetColliderEnabled(ColliderId id, bool enabled);
  bool IsColliderEnabled(ColliderId id) const;
  /// Changing it ends the collider's pairs silently; they start again as the new kind.
  void SetColliderTrigger(ColliderId id, bool isTrigger);
  bool IsColliderTrigger(ColliderId id) const;
  /// Reshapes in place (a capsule fitted to a new body shape, a rebuilt road mesh).
  void SetColliderShape(ColliderId id, const ColliderShape& shape);
  /// The collider transform's lossy scale; shape sizes are multiplied by it. Applied to
  /// the existing shape where its type allows (boxes, spheres, capsules with a straight
  /// part, unmirrored hulls): the body is neither rebuilt nor re-inserted, contacts go on.
  void SetColliderScale(ColliderId id, Vector3 scale);
  /// 0..31; like SetColliderTrigger, ends the collider's pairs silently.
  void SetColliderLayer(ColliderId id, int layer);
  int GetColliderLayer(ColliderId id) const;
  /// Pose relative to the body when attached, else the world pose of a static collider.
  void SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation);
  /// Moves the collider to another body (null: static, placed at the given world pose).
  void SetColliderBody(ColliderId id, BodyId body, Vector3 position, Quaternion rotation);
  BodyId GetColliderBody(ColliderId id) const;
  /// World-space box around the collider, metres.
  Bounds GetColliderBounds(ColliderId id) const;
  void* GetColliderUserData(ColliderId id) const;
  void SetColliderUserData(ColliderId id, void* userData);

  // --- Joints --------------------------------------------------------------------------
  /// Holds the body to the connected body (or the world) as they are now.
  JointId CreateFixedJoint(const FixedJointDef& def);
  JointId CreateConfigurableJoint(const ConfigurableJointDef& def);
  void DestroyJoint(JointId id);
  bool IsValid(JointId id) const;
  /// Re-anchors the joint to another body (null: the world) where the bodies are now.
  void SetJointConnectedBody(JointId id, BodyId connected);
  BodyId GetJointConnectedBody(JointId id) const;
  /// A disabled joint stops holding without being destroyed.
  void SetJointEnabled(JointId id, bool enabled);
  bool IsJointEnabled(JointId id) const;
  /// True once the load passed the break force; a broken joint holds nothing.
  bool IsJointBroken(JointId id) const;
  /// Changes one drive of a configurable joint at run time.
  void SetJointDrive(JointId id, JointDof dof, const JointDrive& drive);

  // --- Queries -------------------------------------------------------------------------
  /// Nearest collider along the ray within maxDistance metres.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
               const QueryFilter& filter = {}) const;
  /// Colliders overlapping the sphere, each once; returns how many were appended.
  /// Nothing is allocated once `results` has room.
  int OverlapSphere(Vector3 center, float radius, std::vector<OverlapHit>& results,
                    const QueryFilter& filter = {}) const;
  /// Colliders overlapping the box (half extents in metres, turned by `rotation`).
  int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::vector<OverlapHit>& results,
                 const QueryFilter& filter = {}) const;
  /// Colliders overlapping the capsule whose cap centres are `point0` and `point1`.
  int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<OverlapHit>& results,
                     const QueryFilter& filter = {}) const;

  /// Rebalances the broad-phase trees. Inserting a level's statics one by one leaves a
  /// tree hundreds of levels deep; call it once after a level has loaded (not per frame:
  /// it rebuilds the trees).
  void OptimizeBroadphase();

  /// Live objects, for tests and the debug overlay.
  int BodyCount() const;
  int ColliderCount() const;
  /// Bodies that can move (dynamic or kinematic, not parked): what per-step work walks.
  int MovingBodyCount() const;
  /// Pairs Bullet's broad phase holds now.
  int BroadphasePairCount() const;
  const PhysicsStats& Stats() const;
  /// Bullet's allocations that reached the system heap so far, for the whole process.
  /// Bullet's small blocks are pooled, so steady play adds none once the pools have grown.
  static long long BulletHeapAllocations();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
