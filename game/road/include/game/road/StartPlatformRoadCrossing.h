#pragma once
// The way off a start platform: walking into the road's first trigger with the gates open
// puts the monster on the road. Before that the trigger does nothing.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class MovementSwitcher;
class RoadTrigger;
class StartPlatform;

class StartPlatformRoadCrossing final : public engine::Component {
  ENGINE_TYPE(StartPlatformRoadCrossing)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnGlormEntered();

  engine::Ref<RoadTrigger> _roadTrigger;
  engine::Ref<MovementSwitcher> _movementSwitcher;
  engine::Ref<StartPlatform> _startPlatform;
};

}  // namespace game
