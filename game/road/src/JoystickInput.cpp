/*
 * Drives the monster's free movement from the on-screen joystick, frame by frame, once the level
 * has started. The joystick's canvas group is shown while the stick is pushed and hidden when it
 * is let go.
 */
#include <game/road/JoystickInput.h>

#include <engine/core/Fields.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Joystick.h>
#include <game/levels/StartLevelHandler.h>
#include <game/monster/GlormMovement.h>

namespace game {

void JoystickInput::Fields(engine::FieldVisitor& f) {
  f("_joystick", _joystick)("_canvasGroup", _canvasGroup)("_startLevelHandler", _startLevelHandler)(
      "_glormMovement", _glormMovement);
}

void JoystickInput::OnCreated() { SetAlpha(0); }

void JoystickInput::OnEnabled() {
  if (engine::Joystick* j = _joystick.get()) j->onValueChanged().Subscribe(this, &JoystickInput::OnValueChanged);
}

void JoystickInput::OnDisabled() {
  if (engine::Joystick* j = _joystick.get()) j->onValueChanged().Unsubscribe(this, &JoystickInput::OnValueChanged);
}

void JoystickInput::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(alpha);
}

void JoystickInput::OnFrame() {
  const StartLevelHandler* start = _startLevelHandler.get();
  const engine::Joystick* joystick = _joystick.get();
  if (!start || !start->isLevelStarted() || !joystick) return;
  GlormMovement* movement = _glormMovement.get();
  const engine::Vector2 v = joystick->direction();
  // Compares the squared length, so the stick counts as released below a length of 0.00001.
  if (v.sqrMagnitude() < 1e-10f) {
    // Stop and the fade run once per release, not on every idle frame.
    if (_stopped) return;
    SetAlpha(0);
    _stopped = true;
    if (movement) movement->Stop();
    return;
  }
  // The stick's up and down become z, as the monster moves on the ground plane.
  const engine::Vector3 direction{v.x, 0, v.y};
  // A push between released and DeadZone changes nothing: no new Move is sent, and no Stop either.
  if (direction.magnitude() < DeadZone) return;
  SetAlpha(ActiveAlpha);
  _stopped = false;
  if (movement) movement->Move(direction);
}

}  // namespace game

using game::JoystickInput;
ENGINE_REGISTER_COMPONENT(JoystickInput)
