#pragma once
// Frame time as the game sees it. Only the frame loop writes it.

namespace engine {

class Time {
 public:
  /// Scaled seconds of the current frame (0 while timeScale is 0).
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled seconds since start.
  static double time();
  static double unscaledTime();
  static float timeScale();
  /// 0 freezes scaled waits, tweens and movement; 1 is normal speed.
  static void SetTimeScale(float scale);
  /// The physics step, 0.02 s.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Longest scaled step one frame may simulate (guards against stalls).
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
};

}  // namespace engine
