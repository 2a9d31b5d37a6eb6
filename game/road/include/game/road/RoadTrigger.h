#pragma once
// The entry volume of a road part: reports the monster's body entering it. Only a
// collider whose object carries a body Shape counts; props, crowds and debris do not.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class RoadTrigger final : public engine::Component {
  ENGINE_TYPE(RoadTrigger)
 public:
  engine::Event<RoadTrigger> GlormEntered;

  void OnTriggerEnter(engine::Collider* other) override;

  /// The entry test itself: raises GlormEntered when `other` is one of the monster's shapes.
  void Enter(const engine::GameObject* other);
};

}  // namespace game
