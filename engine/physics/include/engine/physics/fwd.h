#pragma once
// Forward declarations, so headers that only pass physics handles around stay light.

namespace engine {

template <class Tag>
struct PhysicsHandle;
using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;

struct BodyDef;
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

}  // namespace engine
