#pragma once
// Each particle system draws from its own stream, so an effect playing or not never shifts
// the game's random sequence (which tests and replays rely on).
#include <engine/math/Vector.h>

#include <cmath>
#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t& state) : _state(state) {}

  static uint64_t Mix(uint64_t x) {
    // splitmix64's finaliser: spreads nearby seeds (instance ids) far apart.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x ? x : 1;
  }

  /// Uniform in [0, 1).
  float Next01() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    uint64_t r = _state * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

  Vector3 OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(1.0f - z * z);
    return {r * std::cos(a), r * std::sin(a), z};
  }

 private:
  uint64_t& _state;
};

}  // namespace engine
