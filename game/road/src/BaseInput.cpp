/*
 * Turns taps and drags into calls on the monster's state machine. Both handlers do nothing while
 * the references given to Init are empty.
 */
#include <game/road/BaseInput.h>

#include <engine/core/Transform.h>
#include <game/monster/GlormStateMachine.h>

namespace game {

void BaseInput::Init(GlormStateMachine* glormStateMachine, engine::Transform* glormTransform) {
  _glormStateMachine = glormStateMachine;
  _glormTransform = glormTransform;
}

void BaseInput::OnClick() {
  if (GlormStateMachine* machine = _glormStateMachine.get()) machine->Attack();
}

void BaseInput::OnMove() {
  GlormStateMachine* machine = _glormStateMachine.get();
  const engine::Transform* body = _glormTransform.get();
  // The input is an offset from where the body is now: at local x 1.0, an input of 0.2 asks for
  // 1.2.
  if (machine && body) machine->Move(body->localPosition().x + GetInputPositionX());
}

}  // namespace game
