#pragma once
// A smashable prop with pre-placed debris: the rigid bodies among its children rest
// kinematic (their objects usually inactive) until the prop explodes. Exploding hides the
// intact mesh, switches the own collider off, and lets every piece fly with a push away
// from the prop's centre, a throw upwards and a spin; each piece then shrinks to nothing
// and is deactivated (never destroyed). Which monster contact smashes it and what it gives
// is read by the monster's collision from MinStageForExplode and AddingSize.
//
// A prop whose intact mesh is missing or degenerate is refused when created: the error
// names the object, and the prop stays standing whatever hits it.
#include <game/world/IExploadeable.h>
#include <game/world/IOBuildPostEffect.h>

#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

#include <memory>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class Explodeable final : public engine::Component, public IStagedSmashable {
  ENGINE_TYPE(Explodeable)
 public:
  Explodeable();
  ~Explodeable() override;
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The collision rule for a contact of this prop (or, once exploded, of one of its pieces)
  /// with `other`: a boss ragdoll part smashes it; an exploded prop that may break others
  /// sets off the explodeable it hits. Objects without a parent are ignored.
  void CollideWith(engine::GameObject* other);

  void Explode() override;
  engine::EventSink<>& ExplodingEvent() override { return Exploding; }
  int MinStageForExplode() const override;
  float AddingSize() const override { return _addingSize; }

  /// Velocity change of `force` m/s away from this object's centre, plus the upward throw.
  void Push(engine::Rigidbody* body, float force);
  /// Shrinks `object` to nothing over `duration` seconds, then deactivates it.
  void Fade(engine::GameObject* object, float duration);

  /// The own collider (disabled once exploded).
  engine::Collider* Collider() const { return _selfCollider.get(); }
  bool isExploded() const { return _isExploded; }
  /// False when the prop was refused (no usable intact mesh): it never explodes.
  bool usable() const { return _usable; }
  const std::vector<engine::Ref<engine::Rigidbody>>& children() const { return _children; }

  engine::Event<Explodeable> Exploding;
  engine::Event<Explodeable, Explodeable*> Exploded;

 private:
  void SpawnParticle();
  void ParkPieces();

  int _minStageForExplode = 1;
  float _addingSize = 0.05f;
  float _fadeDuration = 1.5f;
  float _pushForce = 4;
  float _addingUpPushForce = 3;
  bool _canBreakOtherExplodeable = false;
  engine::AssetRef<engine::Template> _particle;
  engine::Vector3 _particleSpawnOffset;
  std::vector<engine::Ref<engine::ParticleSystem>> _postParticles;
  std::vector<engine::Ref<engine::GameObject>> _postObjects;

  std::vector<engine::Ref<engine::Rigidbody>> _children;
  engine::Ref<engine::Rigidbody> _selfRigidbody;
  engine::Ref<engine::Collider> _selfCollider;
  engine::Ref<engine::MeshRenderer> _selfMesh;
  bool _isExploded = false;
  bool _usable = true;
  std::unique_ptr<IOBuildPostEffect> _postEffect;
};

}  // namespace game
