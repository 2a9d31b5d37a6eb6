#pragma once
// The Bullet objects behind one PhysicsWorld, and the broad-phase rules we add to Bullet's:
// static objects never pair with each other, a body never pairs with its own triggers, and
// the children of compound bodies are filtered by their own layers.
#include "LayerMatrix.h"

#include <engine/physics/PhysicsWorld.h>

#include <memory>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine::physics_detail {

class BulletWorld {
 public:
  BulletWorld(const WorldDef& def, const LayerMatrix& layers);
  ~BulletWorld();

  btDiscreteDynamicsWorld& world() { return *_world; }
  const btDiscreteDynamicsWorld& world() const { return *_world; }
  btCollisionDispatcher& dispatcher() { return *_dispatcher; }
  btDbvtBroadphase& broadphase() { return *_broadphase; }
  /// The shape of bodies that have no solid collider.
  btCollisionShape* emptyShape() { return _emptyShape.get(); }
  /// Marks a shape for the compound child filter; every collider shape gets this.
  void TagShape(btCollisionShape* shape, int colliderSlot, int layer) const;

  /// Drops the contact points cached for the object's pairs (the pairs stay): after its
  /// shape changed size, points measured on the old surface would hold it up.
  void ForgetContactPoints(btCollisionObject& object);
  /// Rebalances both broad-phase trees.
  void Rebalance();
  int PairCount() const;

  /// Broad-phase group and mask of one layer.
  int GroupOf(int layer) const { return static_cast<int>(LayerMatrix::Bit(layer)); }
  int MaskOf(int layer) const { return static_cast<int>(_layers.Row(layer)); }

 private:
  const LayerMatrix& _layers;
  std::unique_ptr<btCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btConstraintSolver> _solver;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btCollisionShape> _emptyShape;
};

/// Fixed = static and not kinematic: two fixed objects never need to meet.
bool IsFixed(const btCollisionObject& object);

}  // namespace engine::physics_detail
