#pragma once
// The last frames' durations for the overlay's frame-rate readout and graph. Fixed storage:
// adding a frame never allocates.
#include <array>
#include <cstddef>

namespace engine {

class FrameTimeHistory {
 public:
  static constexpr size_t kCapacity = 240;

  /// One frame's real duration in seconds.
  void Add(float seconds);
  void Clear();

  size_t count() const { return _count; }
  /// Seconds of the i-th kept frame, oldest first.
  float At(size_t i) const;
  /// Mean over the kept frames; 0 when there are none.
  float averageSeconds() const;
  /// Frames per second from the mean frame time; 0 when there are none.
  float framesPerSecond() const;
  float maxSeconds() const;

  /// The ring in storage order and where its oldest frame sits, as graph widgets take it.
  const float* data() const { return _seconds.data(); }
  size_t oldestIndex() const { return _count < kCapacity ? 0 : _next; }

 private:
  std::array<float, kCapacity> _seconds{};
  size_t _next = 0;
  size_t _count = 0;
  double _sum = 0;
};

}  // namespace engine
