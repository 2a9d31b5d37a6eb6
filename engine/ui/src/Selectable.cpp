/*
 * Keeps a control's pressed and interactable state and shows it as a tint on the target graphic.
 * While enabled, it is listed in its RectTransform's _selectables. ApplyTint derives the colour
 * from _interactable, the canvas groups above and _pressed, with the disabled colour taking
 * precedence over the pressed one.
 */
#include <engine/ui/Selectable.h>

#include <engine/ui/RectTransform.h>

#include <algorithm>

namespace engine {

void Selectable::Fields(FieldVisitor& f) {
  f("_interactable", _interactable)("_targetGraphic", _targetGraphic)("_colors", _colors);
}

void Selectable::OnEnabled() {
  auto& list = rectTransform()->_selectables;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  ApplyTint(rectTransform()->GroupsAllowInteraction());
}

void Selectable::OnDisabled() {
  _pressed = false;
  if (RectTransform* rt = knownRectTransform()) std::erase(rt->_selectables, this);
  // Gives the graphic back untinted, since nothing here updates its colour while the component is
  // disabled.
  if (UIGraphic* g = _targetGraphic.get()) g->SetTint(Color::white());
}

void Selectable::SetInteractable(bool on) {
  _interactable = on;
  // Otherwise a control switched off during a press would look pressed when switched on again.
  if (!on) _pressed = false;
  if (isActiveAndEnabled()) ApplyTint(rectTransform()->GroupsAllowInteraction());
}

bool Selectable::IsInteractable() const { return _interactable && rectTransform()->GroupsAllowInteraction(); }

UIGraphic* Selectable::targetGraphic() const {
  if (UIGraphic* g = _targetGraphic.get()) return g;
  return GetComponent<UIGraphic>();
}

void Selectable::SetTargetGraphic(UIGraphic* g) { _targetGraphic.Reset(g); }

void Selectable::ApplyTint(bool groupsAllow) {
  if (!_targetGraphic) {
    // Looked up once: the graphic on this object, when the scene named none.
    if (UIGraphic* g = GetComponent<UIGraphic>()) _targetGraphic.Reset(g);
    else return;
  }
  bool enabled = _interactable && groupsAllow;
  _targetGraphic->SetTint(!enabled ? _colors.disabled : (_pressed ? _colors.pressed : _colors.normal));
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  _pressed = true;
  // IsInteractable() has just confirmed that the groups allow it.
  ApplyTint(true);
}

void Selectable::OnPointerUp(const PointerEvent&) {
  _pressed = false;
  ApplyTint(rectTransform()->GroupsAllowInteraction());
}

}  // namespace engine
