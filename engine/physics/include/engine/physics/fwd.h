#pragma once
// Forward declarations, so headers that only pass physics handles around stay light.

namespace engine {

template <class Tag>
struct PhysicsHandle;
using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;

struct BodyDef;
struct ReleaseDef;
struct PhysicsStats;
struct ColliderDef;
struct FixedJointDef;
struct ConfigurableJointDef;
struct WorldDef;

struct ContactSide;
class ContactReport;
struct TriggerContact;
class ContactListener;
struct RaycastHit;
struct OverlapHit;
struct QueryFilter;
class PhysicsWorld;

// Components and their system.
class PhysicsSystem;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
class Rigidbody;
class Joint;
class FixedJoint;
class ConfigurableJoint;
class IJointBreakReceiver;
class Physics;
struct ColliderHit;

}  // namespace engine
