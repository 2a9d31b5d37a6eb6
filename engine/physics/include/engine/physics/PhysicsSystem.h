#pragma once
// The physics of one World: the bodies, colliders and joints of the enabled physics
// components, kept in a PhysicsWorld. Each fixed step it
//   1. brings the physics up to date with code: colliders enabled since the last step are
//      created, kinematic bodies whose transform moved sweep there, dynamic ones that code
//      moved are teleported, static colliders are placed, joints are (re)connected; after
//      a level's worth of new colliders (a scene load) the broad phase is rebalanced once;
//   2. steps the world by Time::fixedDeltaTime();
//   3. writes the poses of moving dynamic bodies (and of bodies moved through the
//      Rigidbody) back to their transforms;
//   4. sends the step's contacts and joint breaks to the components.
// It is made by the first physics component that is enabled in a world.
#include <engine/core/World.h>

#include <memory>

namespace engine {

class PhysicsWorld;

class PhysicsSystem final : public WorldExtension {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The current world's, made on first use.
  static PhysicsSystem& Get();

  /// The world behind the components (counts for tests and the debug overlay).
  const PhysicsWorld& world() const;
  /// The same world for engine modules that add bodies of their own (debris): bodies made
  /// here meet the components' bodies, but get no component callbacks.
  PhysicsWorld& world();
  /// Applies transforms moved and colliders enabled since the last step. Queries call it,
  /// so they see the scene as it is now rather than as of the last step.
  void SyncTransforms();
  /// Fixed steps simulated so far.
  long long stepCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  friend class Physics;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
