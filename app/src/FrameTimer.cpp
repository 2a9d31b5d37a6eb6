/*
 * Turns counter ticks into seconds per lap and keeps the sums behind the means.
 */
#include "FrameTimer.h"

#include <SDL2/SDL.h>

namespace app {

FrameTimer::FrameTimer()
    : _last(SDL_GetPerformanceCounter()), _frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FrameTimer::Lap() {
  uint64_t now = SDL_GetPerformanceCounter();
  double s = static_cast<double>(now - _last) / _frequency;
  _last = now;
  return s;
}

void FrameTimer::Add(double cpuSeconds, double frameSeconds) {
  // The first call only bumps _seen, so three calls leave a count of 2.
  if (_seen++ == 0) return;
  ++_counted;
  _cpu += cpuSeconds;
  _frame += frameSeconds;
}

}  // namespace app
