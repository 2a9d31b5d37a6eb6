#pragma once
// A trigger that disarms its obstacle for good once the monster's body shape enters it
// (a way round, or a reward for taking a lane). Leaving it changes nothing.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Obstacle;

class ObstacleZone final : public engine::Component {
  ENGINE_TYPE(ObstacleZone)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnTriggerEnter(engine::Collider* other) override;

  /// `other` entered: disarms the obstacle if it is the monster's shape.
  void Enter(engine::GameObject* other);

 private:
  engine::Ref<Obstacle> _obstacle;
};

}  // namespace game
