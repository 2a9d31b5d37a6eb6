#pragma once
// The game's global audio pause (the player's sound switch), applied to the engine's audio
// of the running world: sounds freeze where they are and resume where they were.
namespace game {

class GameAudio {
 public:
  static void SetPaused(bool paused);
  /// What the switch last asked for.
  static bool paused();
};

}  // namespace game
