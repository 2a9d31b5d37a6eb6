#pragma once
// On each debris piece of an explodeable that may break others: the pieces have bodies of
// their own, so their contacts reach them and not the prop; this hands them to the prop's
// collision rule (a falling tower's pieces set off what they land on).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Explodeable;

class ExplodeableDebris final : public engine::Component {
  ENGINE_TYPE(ExplodeableDebris)
 public:
  void SetOwner(Explodeable* owner);
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<Explodeable> _owner;
};

}  // namespace game
