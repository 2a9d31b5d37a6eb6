#pragma once
// A small integer random stream, so that a fracture's seeds are the same on every machine
// and compiler (std's distributions are not).
#include <cstdint>

namespace engine::demolition_detail {

class SeedStream {
 public:
  SeedStream(uint32_t seed, uint32_t tag) : _state(Mix(Mix(seed) ^ tag)) {}
  /// Uniform in [0, 1).
  float Next() {
    _state = 1664525u * _state + 1013904223u;
    return float(_state >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  static uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
  }
  uint32_t _state;
};

}  // namespace engine::demolition_detail
