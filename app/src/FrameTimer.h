#pragma once
// Frame-time figures for the runs: the mean over every frame after the first (which pays
// for shader compiles and first uploads), from the performance counter, never the wall clock.
#include <cstdint>

namespace app {

class FrameTimer {
 public:
  FrameTimer();
  /// Seconds since the last call (or since construction).
  double Lap();
  /// Adds one frame's CPU (simulation + draw submission) and whole-frame seconds.
  void Add(double cpuSeconds, double frameSeconds);
  int frames() const { return _counted; }
  double meanCpuMs() const { return _counted ? _cpu * 1000.0 / _counted : 0.0; }
  double meanFrameMs() const { return _counted ? _frame * 1000.0 / _counted : 0.0; }

 private:
  uint64_t _last;
  double _frequency;
  int _seen = 0;
  int _counted = 0;
  double _cpu = 0, _frame = 0;
};

}  // namespace app
