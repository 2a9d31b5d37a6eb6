/*
 * Connects touch input to the monster once its character is initialized, since the state machine
 * and body transform it needs come from the container at that point. Mouse input is switched off
 * then.
 */
#include <game/road/BaseInput.h>
#include <game/road/InputInitializer.h>

#include <engine/core/Fields.h>
#include <game/monster/GlormContainer.h>

namespace game {

void InputInitializer::Fields(engine::FieldVisitor& f) {
  f("_mouseInput", _mouseInput)("_touchInput", _touchInput)("_glormContainer", _glormContainer);
}

void InputInitializer::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &InputInitializer::OnGlormInitialized);
}

void InputInitializer::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &InputInitializer::OnGlormInitialized);
}

void InputInitializer::OnGlormInitialized(Character*) {
  GlormContainer* container = _glormContainer.get();
  // Init runs again for each character reported, so touch input follows the newest body rather
  // than the previous one.
  if (BaseInput* touch = _touchInput.get()) touch->Init(container->StateMachine(), container->GlormTransform());
  if (BaseInput* mouse = _mouseInput.get()) mouse->SetEnabled(false);
}

}  // namespace game

using game::InputInitializer;
ENGINE_REGISTER_COMPONENT(InputInitializer)
