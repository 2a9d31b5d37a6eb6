#pragma once
// The sound switch. Before its first frame it loads the settings, applies the stored
// state (a stored "off" keeps the game silent from the start) and announces it.
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/GameSettings.h>
#include <game/levels/SettingState.h>

namespace game {

class AudioState final : public SettingState {
  ENGINE_TYPE(AudioState)

 public:
  /// Pauses or resumes all game audio, stores the sound flag (keeping the stored
  /// vibration flag) and announces the state.
  void Enable(bool isEnable);

  void OnFirstFrame() override;

 private:
  GameSettings _settings;
};

}  // namespace game
