#pragma once
// Colliders. Solid colliders on a body become the body's shape (a compound when there are
// several or they sit off the body's centre); triggers and static colliders get a Bullet
// object of their own, and triggers on a body follow it.
#include "BodySystem.h"
#include "WorldState.h"

#include <engine/math/Bounds.h>

#include <vector>

class btTransform;

namespace engine::physics_detail {

class ColliderSystem {
 public:
  ColliderSystem(WorldState& state, BodySystem& bodies) : _state(state), _bodies(bodies) {}

  /// `body` is the resolved slot of def.body, or kNone.
  uint32_t Create(const ColliderDef& def, int32_t body, ColliderId* id);
  void Destroy(uint32_t slot);
  /// Destroys every collider of a body that is about to go, without rebuilding its shape.
  void DestroyAllOf(uint32_t body);
  /// Takes own objects out of Bullet before the Bullet world goes away.
  void RemoveAllFromWorld();

  void SetEnabled(uint32_t slot, bool enabled);
  void SetTrigger(uint32_t slot, bool isTrigger);
  void SetShape(uint32_t slot, const ColliderShape& shape);
  void SetScale(uint32_t slot, Vector3 scale);
  void SetLayer(uint32_t slot, int layer);
  void SetPose(uint32_t slot, Vector3 position, Quaternion rotation);
  void SetBody(uint32_t slot, int32_t body, Vector3 position, Quaternion rotation);
  Bounds WorldBounds(uint32_t slot) const;

  /// Moves the triggers of one body to where the body now is.
  void SyncTriggers(uint32_t body);
  /// After a step: triggers of awake dynamic bodies follow them.
  void SyncMovingTriggers();
  /// Before a parked body is released onto `layer`: every collider takes that layer without
  /// a rebuild, and the body's filter follows.
  void Relayer(uint32_t body, int layer);
  /// After a body was parked or released: its pairs end (parking), its triggers follow.
  void OnParked(uint32_t body, bool parked);
  /// A body's type decides whether its triggers count as static.
  void OnBodyTypeChanged(uint32_t body);
  /// Re-inserts everything after the layer matrix changed: Bullet filters pairs only as
  /// they form.
  void RefreshFilters();

 private:
  void Enter(uint32_t slot);
  void Leave(uint32_t slot);
  bool HasOwnObject(const ColliderRecord& c) const { return c.isTrigger || c.body == kNone; }
  bool OnParkedBody(const ColliderRecord& c) const;
  /// A trigger's or static collider's own object into and out of Bullet, and its bounds.
  void AddOwn(ColliderRecord& c);
  void RemoveOwn(ColliderRecord& c);
  void RefreshOwnBounds(ColliderRecord& c);
  void Rebuild(uint32_t slot, Vector3 scale);
  void RebuildBody(uint32_t body);
  /// After a shape took a new scale in place: bounds, compound and inertia follow.
  void ResizedInPlace(uint32_t slot, bool wasIdentity);
  void ConfigureOwnObject(uint32_t slot);
  void ReinsertOwnObject(uint32_t slot);
  void Detach(uint32_t slot);
  btTransform LocalTransform(const ColliderRecord& c) const;
  btTransform WorldTransform(const ColliderRecord& c) const;

  WorldState& _state;
  BodySystem& _bodies;
  std::vector<uint32_t> _scratch;
};

}  // namespace engine::physics_detail
