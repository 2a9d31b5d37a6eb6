#include <engine/platform/Haptics.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/VibrationState.h>

using game::VibrationState;

namespace game {

void VibrationState::OnFirstFrame() {
  _settings = GameSettings();
  JsonSaveLoad store;
  _settings.Load(store);
  // Applied here as well: the toggles call Enable only when touched.
  engine::Haptics::SetEnabled(_settings.isVibrationEnable());
  FireEvent(_settings.isVibrationEnable());
}

void VibrationState::Enable(bool isEnable) {
  engine::Haptics::SetEnabled(isEnable);
  JsonSaveLoad store;
  // Reloaded so a change the sound switch made in the meantime is kept.
  _settings.Load(store);
  _settings.SetSettings(_settings.isAudioEnable(), isEnable);
  _settings.Save(store);
  FireEvent(isEnable);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(VibrationState)
