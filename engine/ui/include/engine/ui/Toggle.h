#pragma once
// An on/off switch: a click flips it; the check graphic shows only while on.
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/Selectable.h>

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Toggle)

 public:
  bool isOn() const { return _isOn; }
  /// Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  EventSink<bool>& onValueChanged() { return _onValueChanged; }
  /// Shown while on (its tint's alpha follows the state).
  UIGraphic* graphic() const { return _graphic.get(); }
  void SetGraphic(UIGraphic* g);

  void OnPointerClick(const PointerEvent& e) override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;

 private:
  void ShowGraphic();

  bool _isOn = true;
  Ref<UIGraphic> _graphic;
  Event<Toggle, bool> _onValueChanged;
};

}  // namespace engine
