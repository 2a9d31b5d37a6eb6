#pragma once
// The shared part of buttons and toggles: an interactable switch (also gated by canvas
// groups above) and a colour tint of a target graphic for the normal, pressed and
// disabled states.
#include <engine/ui/PointerEvents.h>
#include <engine/ui/UIGraphic.h>

namespace engine {

struct ColorBlock {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  void Fields(FieldVisitor& f) { f("normal", normal)("pressed", pressed)("disabled", disabled); }
};

class Selectable : public UIComponent, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  /// Own flag and every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }
  /// The graphic tinted by state; the graphic on this object when unset.
  UIGraphic* targetGraphic() const;
  void SetTargetGraphic(UIGraphic* g);
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& c) { _colors = c; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UISystem;
  /// Called by the layout walk with what the canvas groups allow.
  void ApplyTint(bool groupsAllow);

  bool _interactable = true;
  Ref<UIGraphic> _targetGraphic;
  ColorBlock _colors;
  bool _pressed = false;
};

}  // namespace engine
