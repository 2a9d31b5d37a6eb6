#include <game/levels/AudioState.h>
#include <game/levels/GameAudio.h>
#include <game/levels/JsonSaveLoad.h>

using game::AudioState;

namespace game {

void AudioState::OnFirstFrame() {
  _settings = GameSettings();
  JsonSaveLoad store;
  _settings.Load(store);
  // The toggles only call Enable when the player touches them, so the stored state
  // is applied here or it would not hold until then.
  GameAudio::SetPaused(!_settings.isAudioEnable());
  FireEvent(_settings.isAudioEnable());
}

void AudioState::Enable(bool isEnable) {
  GameAudio::SetPaused(!isEnable);
  JsonSaveLoad store;
  // Reloaded so a change the vibration switch made in the meantime is kept.
  _settings.Load(store);
  _settings.SetSettings(isEnable, _settings.isVibrationEnable());
  _settings.Save(store);
  FireEvent(isEnable);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(AudioState)
