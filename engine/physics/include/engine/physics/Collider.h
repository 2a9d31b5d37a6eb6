#pragma once
// Base of the collider components. While enabled on an active object a collider is part
// of the physics: attached, at its pose relative to it, to the nearest enabled Rigidbody on
// its object or a parent, or else static where its transform is. Shape sizes are in the
// object's own space and follow its lossy scale; the layer is the object's layer.
//
// Contacts go to every component of the collider's object and, when its Rigidbody sits on
// another object, to that object's components too. As in common engines, disabled
// components receive them as well, so a behaviour can switch itself on when hit. A
// collider that is disabled, deactivated or destroyed gets no further contact callback, not
// even for contacts of the same step, and its pairs end without an exit.
#include <engine/core/Component.h>
#include <engine/math/Bounds.h>
#include <engine/physics/ColliderDef.h>
#include <engine/physics/PhysicsIds.h>

#include <vector>

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;
  void Fields(FieldVisitor& f) final;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  /// A trigger reports overlaps (OnTrigger*) and lets things pass.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Metres, the shape's offset in the object's space (mesh colliders have none).
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center);
  /// The Rigidbody this collider moves with; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the collider; empty at the object's position while it is off.
  Bounds bounds() const;
  /// The point of the collider nearest `position` (itself when inside); a mesh collider
  /// answers with its bounds.
  Vector3 ClosestPoint(Vector3 position) const;
  int layer() const;

 protected:
  Collider();
  /// The shape as the physics world wants it, sizes unscaled.
  virtual ColliderShape Shape() const = 0;
  /// Visits the shape's own editor fields; returns whether any value changed.
  virtual bool ShapeFields(FieldVisitor& f) = 0;
  /// World-space nearest point for ClosestPoint, given the transform's pose and scale.
  virtual Vector3 NearestPoint(Vector3 position) const = 0;
  /// Subclasses call it after a size changes: a live collider is reshaped at once.
  void ShapeChanged();

  bool _isTrigger = false;
  Vector3 _center;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* _system = nullptr;
  ColliderId _id;
  Rigidbody* _rigidbody = nullptr;
  // Bumped whenever the collider stops taking part, so contacts buffered before are dropped.
  uint32_t _generation = 0;
  int _listIndex = -1;
  int _pendingIndex = -1;
  // What the physics world was last given, to skip calls that change nothing.
  int _layer = 0;
  Vector3 _scale{1, 1, 1};
  Vector3 _posePosition;
  Quaternion _poseRotation;
  // The parents between this object and its body (or the root when static), to notice a
  // re-parenting without type lookups.
  std::vector<Transform*> _chain;
};

}  // namespace engine
