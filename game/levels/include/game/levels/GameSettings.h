#pragma once
// The player's sound and vibration switches, stored as one record.
#include <game/levels/ISavedObject.h>

namespace game {

class GameSettings final : public ISavedObject {
 public:
  bool isAudioEnable() const { return _isAudioEnable; }
  bool isVibrationEnable() const { return _isVibrationEnable; }
  void SetSettings(bool isAudioEnable, bool isVibrationEnable);

  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

 private:
  bool _isAudioEnable = true;
  bool _isVibrationEnable = true;
};

}  // namespace game
