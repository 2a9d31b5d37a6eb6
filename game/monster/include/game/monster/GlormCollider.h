#pragma once
// The monster's body collision: a capsule on the monster's root fitted to the visible
// shape's footprint, on only during free movement. Whatever the body runs into is
// handled in CollideWith: obstacles change its size by their damage (not at the last
// stage), props stand until the monster is big enough and then give growth (or, at the
// last stage, arena power) and explode.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class CapsuleCollider;
}

namespace game {

class IArenaPower;
class Increaser;
class Reincarnator;
class Shape;

class GlormCollider final : public engine::Component {
  ENGINE_TYPE(GlormCollider)
 public:
  void OnCreated() override;
  /// Fits the capsule to the current shape and switches it on.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// One contact with `collision`'s object.
  void CollideWith(const engine::Collision& collision);
  void CollideWith(engine::GameObject* other);
  /// The capsule's height (0 without one).
  float SizeZ() const;
  engine::CapsuleCollider* capsule() const { return _capsule.get(); }

 private:
  void FitTo(Shape* shape);

  engine::Ref<engine::CapsuleCollider> _capsule;
  engine::Ref<Reincarnator> _reincarnator;
  engine::Ref<Increaser> _increaser;
  engine::Ref<IArenaPower> _ioSize;
};

}  // namespace game
