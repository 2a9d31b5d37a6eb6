#pragma once
// The game's global audio pause (the player's sound switch). The audio module plugs
// in a backend; until one is there the state is only remembered, and a backend set
// later is told the current state at once.
namespace game {

class IAudioPause {
 public:
  virtual ~IAudioPause() = default;
  virtual void SetAudioPaused(bool paused) = 0;
};

class GameAudio {
 public:
  /// `backend` must outlive its installation; pass null to remove it.
  static void SetBackend(IAudioPause* backend);
  static void SetPaused(bool paused);
  static bool paused();
};

}  // namespace game
