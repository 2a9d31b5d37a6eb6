#pragma once
// A scene trigger for set pieces: the first time the monster's body enters it, the calls
// bound in the scene run (a stream starts flowing, a gate swings). Props, crowds and
// debris do not set it off.
#include <engine/core/BoundEvent.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class GlormTrigger final : public engine::Component {
  ENGINE_TYPE(GlormTrigger)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnTriggerEnter(engine::Collider* other) override;

  void Enter(const engine::GameObject* other);
  bool Fired() const { return _fired; }

 private:
  engine::BoundEvent _entered;
  bool _fired = false;
};

}  // namespace game
