#pragma once
// Hides its object when the level starts (the start screen's hints and labels),
// until the start menu proper takes this over.
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class LevelEvents;

class HideOnLevelStart final : public engine::Component {
  ENGINE_TYPE(HideOnLevelStart)

 public:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnLevelStarted();
  engine::Ref<LevelEvents> _events;
};

}  // namespace game
