#pragma once
// The vibration switch: the haptics master switch. Before its first frame it loads
// the settings, applies the stored state and announces it.
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/GameSettings.h>
#include <game/levels/SettingState.h>

namespace game {

class VibrationState final : public SettingState {
  ENGINE_TYPE(VibrationState)

 public:
  /// Switches haptics on or off, stores the vibration flag (keeping the stored sound
  /// flag) and announces the state.
  void Enable(bool isEnable);

  void OnFirstFrame() override;

 private:
  GameSettings _settings;
};

}  // namespace game
