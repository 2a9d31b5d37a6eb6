#pragma once
// The overlay's hold on game time: pause, resume, and running exactly one frame while paused.
// It only sets Time's scale, so a paused game still renders and takes input.
namespace engine {

class TimeControl {
 public:
  bool paused() const { return _paused; }
  /// The scale the game runs at when not paused.
  float scale() const;
  /// While paused this sets the scale that Resume and StepFrame use.
  void SetScale(float scale);

  /// Freezes scaled time, remembering the scale in force.
  void Pause();
  void Resume();
  /// While paused: the next frame runs at the remembered scale, then time freezes again.
  void StepFrame();
  /// Call once at the end of every frame (the overlay does, in its render hook), before
  /// anything that may call StepFrame for the coming frame.
  void EndFrame();

 private:
  bool _paused = false;
  float _resumeScale = 1.0f;
  bool _stepping = false;  // one frame runs unfrozen; the next EndFrame freezes again
};

}  // namespace engine
