/*
 * Ties a toggle and its icon to one stored setting. A flip by the player goes to OnToggleChanged,
 * which only asks the setting to change; the setting's StateChanged comes back through
 * OnStateChanged, which updates icon and toggle. Both signals are held only while the view is
 * enabled, and enabling also reads the saved value once.
 */
#include <game/hud/SettingToggleView.h>

#include <engine/core/Fields.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/UIImage.h>
#include <game/levels/AudioState.h>
#include <game/levels/GameSettings.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/VibrationState.h>

namespace game {

void SettingToggleView::Fields(engine::FieldVisitor& f) { f("_setting", _setting)("_on", _on)("_off", _off); }

// Toggle and icon must sit on this object; they are not bound in the scene as the setting and the
// two sprites are.
void SettingToggleView::OnCreated() {
  _toggle = GetComponent<engine::Toggle>();
  _icon = GetComponent<engine::UIImage>();
}

void SettingToggleView::OnEnabled() {
  if (SettingState* s = _setting.get()) s->StateChanged.Subscribe(this, &SettingToggleView::OnStateChanged);
  if (engine::Toggle* t = _toggle.get()) t->onValueChanged().Subscribe(this, &SettingToggleView::OnToggleChanged);
  // A view enabled after the switches announced themselves (a menu opened later) would
  // otherwise show its authored state until the next change.
  if (_setting) OnStateChanged(StoredState());
}

void SettingToggleView::OnDisabled() {
  if (SettingState* s = _setting.get()) s->StateChanged.Unsubscribe(this, &SettingToggleView::OnStateChanged);
  if (engine::Toggle* t = _toggle.get()) t->onValueChanged().Unsubscribe(this, &SettingToggleView::OnToggleChanged);
}

engine::Sprite* SettingToggleView::GetSpriteByToggle(bool isOn) const { return isOn ? _on.get() : _off.get(); }

void SettingToggleView::OnStateChanged(bool isEnable) {
  if (engine::UIImage* icon = _icon.get()) icon->SetSprite(GetSpriteByToggle(isEnable));
  // Without notify: the switch is already in this state, asking it again would store twice.
  if (engine::Toggle* t = _toggle.get()) t->SetIsOnWithoutNotify(isEnable);
}

// The concrete type decides which Enable is called. With no setting bound both casts give null and
// the flip changes nothing but the toggle itself.
void SettingToggleView::OnToggleChanged(bool isOn) {
  SettingState* s = _setting.get();
  if (auto* audio = dynamic_cast<AudioState*>(s)) audio->Enable(isOn);
  else if (auto* vibration = dynamic_cast<VibrationState*>(s)) vibration->Enable(isOn);
}

// Loads a fresh copy of the settings from the store instead of asking the switch, so the answer
// does not depend on whether the switch has announced itself yet. Whatever is not a VibrationState
// gets the audio value.
bool SettingToggleView::StoredState() const {
  GameSettings settings;
  JsonSaveLoad store;
  settings.Load(store);
  return dynamic_cast<const VibrationState*>(_setting.get()) ? settings.isVibrationEnable() : settings.isAudioEnable();
}

}  // namespace game

using game::SettingToggleView;
ENGINE_REGISTER_COMPONENT(SettingToggleView)
