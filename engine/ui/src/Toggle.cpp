/*
 * Holds an on/off value, shown by turning the graphic's tint alpha to 1 or 0; a click flips it
 * through SetIsOn, which updates the graphic before it raises the change event.
 */
#include <engine/ui/Toggle.h>

namespace engine {

void Toggle::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_isOn", _isOn)("_graphic", _graphic);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  ShowGraphic();
}

void Toggle::SetGraphic(UIGraphic* g) {
  _graphic.Reset(g);
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // Setting the same value again raises no event.
  if (on == _isOn) return;
  _isOn = on;
  ShowGraphic();
  _onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (UIGraphic* g = _graphic.get()) {
    Color t = g->tint();
    t.a = _isOn ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace engine

using engine::Toggle;
ENGINE_REGISTER_COMPONENT(Toggle)
