#pragma once
// Where the road meets the end platform: the monster leaves the road for free movement as
// the arena starts.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class LevelEvents;
class MovementSwitcher;

class EndPlatformRoadCrossing final : public engine::Component {
  ENGINE_TYPE(EndPlatformRoadCrossing)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnIOPlatformStarted();

  engine::Ref<MovementSwitcher> _movementSwitcher;
  engine::Ref<LevelEvents> _levelEvents;
};

}  // namespace game
