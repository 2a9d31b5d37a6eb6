#pragma once
// Steers free movement with the on-screen joystick once the level has started. Tiny
// deflections (shorter than DeadZone) are ignored; letting go stops the monster once.
// The joystick is drawn at ActiveAlpha while steering and hidden (alpha 0) otherwise.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class Joystick;
class CanvasGroup;
}  // namespace engine

namespace game {

class GlormMovement;
class StartLevelHandler;

class JoystickInput final : public engine::Component {
  ENGINE_TYPE(JoystickInput)
 public:
  static constexpr float DeadZone = 0.15f;
  static constexpr float ActiveAlpha = 0.6f;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  bool IsStopped() const { return _stopped; }

 private:
  void OnValueChanged(engine::Vector2) {}
  void SetAlpha(float alpha);

  engine::Ref<engine::Joystick> _joystick;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<StartLevelHandler> _startLevelHandler;
  engine::Ref<GlormMovement> _glormMovement;
  bool _stopped = false;
};

}  // namespace game
