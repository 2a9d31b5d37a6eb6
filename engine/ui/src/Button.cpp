/*
 * Clicks and direct calls to Press take one path: ignored while disabled or not interactable,
 * otherwise _onClick fires before _clicked.
 */
#include <engine/ui/Button.h>

namespace engine {

void Button::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_onClick", _onClick);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Invoke();
  _clicked.Raise();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine

using engine::Button;
ENGINE_REGISTER_COMPONENT(Button)
ENGINE_REGISTER_METHOD(Button, Press)
