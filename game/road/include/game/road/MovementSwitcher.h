#pragma once
// Switches the monster between road movement (the mover carries it, the body capsule
// is off) and free movement (joystick steering, the capsule on, the mover off).
// Levels without free movement leave `_glormMovement` empty.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace game {

class Character;
class GlormCollider;
class GlormContainer;
class GlormMovement;
class JoystickInput;
class RoadMovement;

class MovementSwitcher final : public engine::Component, public IMovementSwitcher {
  ENGINE_TYPE(MovementSwitcher)
 public:
  engine::Event<MovementSwitcher> RoadMovementEnabled;
  engine::Event<MovementSwitcher> FreeMovementEnabled;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void EnableRoadMovement() override;
  /// Needs free movement: without it a null-reference error naming "_glormMovement" is
  /// logged and nothing changes.
  void EnableFreeMovement() override;
  engine::EventSink<>& roadMovementEnabled() override { return RoadMovementEnabled; }
  engine::EventSink<>& freeMovementEnabled() override { return FreeMovementEnabled; }
  void DisableMovement();

 private:
  void OnGlormInitialized(Character* glorm);
  void ShowJoystick(bool on);
  void EnableBodyCollider(bool on);

  engine::Ref<RoadMovement> _roadMovement;
  engine::Ref<GlormMovement> _glormMovement;
  engine::Ref<JoystickInput> _joystickInput;
  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<GlormCollider> _glormCollider;
};

}  // namespace game
