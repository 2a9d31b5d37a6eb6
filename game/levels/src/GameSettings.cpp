/*
 * Holds the sound and vibration flags and moves them to and from the store as one SettingsRecord,
 * so saving one flag always writes both.
 */
#include <game/levels/GameSettings.h>
#include <game/levels/ISaveLoadVisitor.h>

namespace game {

void GameSettings::SetSettings(bool isAudioEnable, bool isVibrationEnable) {
  _isAudioEnable = isAudioEnable;
  _isVibrationEnable = isVibrationEnable;
}

void GameSettings::Load(ISaveLoadVisitor& visitor) {
  // The current flags serve as the fallback when no readable record exists.
  const SettingsRecord stored = visitor.Load(SettingsRecord{_isAudioEnable, _isVibrationEnable});
  _isAudioEnable = stored.isAudioEnable;
  _isVibrationEnable = stored.isVibrationEnable;
}

void GameSettings::Save(ISaveLoadVisitor& visitor) { visitor.Save(SettingsRecord{_isAudioEnable, _isVibrationEnable}); }

}  // namespace game
