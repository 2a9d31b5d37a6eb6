/*
 * Invokes _onPress as soon as a pointer goes down, after the Selectable's own handling, provided
 * the component is active, enabled and interactable.
 */
#include <engine/ui/PressTrigger.h>

namespace engine {

void PressTrigger::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_onPress", _onPress);
}

void PressTrigger::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  _onPress.Invoke();
}

void PressTrigger::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  Press();
}

}  // namespace engine

using engine::PressTrigger;
ENGINE_REGISTER_COMPONENT(PressTrigger)
ENGINE_REGISTER_METHOD(PressTrigger, Press)
