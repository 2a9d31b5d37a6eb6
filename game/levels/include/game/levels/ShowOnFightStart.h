#pragma once
// Keeps an interface subtree invisible until the boss fight starts (the fighters' health
// bars). It fades by the CanvasGroup on its object rather than deactivating, so the
// views below it stay subscribed to the fighters they are set up with at the level's start.
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class CanvasGroup;
}

namespace game {

class LevelEvents;

class ShowOnFightStart final : public engine::Component {
  ENGINE_TYPE(ShowOnFightStart)

 public:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnFightStarted();
  void SetShown(bool shown);
  engine::Ref<LevelEvents> _events;
  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace game
