/*
 * Keeps a ring of frame times with a running sum, so the mean costs no loop while the maximum
 * scans the kept frames.
 */
#include <engine/debug/FrameTimeHistory.h>

#include <algorithm>

namespace engine {

void FrameTimeHistory::Add(float seconds) {
  // Once full, _next is the oldest slot, so its value must leave the sum before being overwritten.
  if (_count == kCapacity) _sum -= _seconds[_next];
  else ++_count;
  _seconds[_next] = seconds;
  _sum += seconds;
  _next = (_next + 1) % kCapacity;
  // A running sum drifts over hours of frames; re-adding the window now and then keeps it honest.
  if (_next == 0) {
    _sum = 0;
    for (size_t i = 0; i < _count; ++i) _sum += _seconds[i];
  }
}

void FrameTimeHistory::Clear() {
  _next = 0;
  _count = 0;
  _sum = 0;
}

// When full with _next at 5, At(0) reads slot 5 and At(239) slot 4.
float FrameTimeHistory::At(size_t i) const { return _seconds[(oldestIndex() + i) % kCapacity]; }

float FrameTimeHistory::averageSeconds() const {
  return _count == 0 ? 0.0f : static_cast<float>(_sum / static_cast<double>(_count));
}

float FrameTimeHistory::framesPerSecond() const {
  float avg = averageSeconds();
  return avg > 0 ? 1.0f / avg : 0.0f;
}

float FrameTimeHistory::maxSeconds() const {
  float m = 0;
  for (size_t i = 0; i < _count; ++i) m = std::max(m, _seconds[i]);
  return m;
}

}  // namespace engine
