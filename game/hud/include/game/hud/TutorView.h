#pragma once
// The arena hint: shown when the arena stage begins, gone at the next press of the
// primary pointer (a touch, or the left mouse button).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class LevelEvents;

class TutorView final : public engine::Component {
  ENGINE_TYPE(TutorView)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void OnIOPlatformStarted();

  engine::Ref<engine::GameObject> _tutor;
  engine::Ref<LevelEvents> _levelEvents;
};

}  // namespace game
