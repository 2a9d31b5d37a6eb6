#pragma once
// The one random source for all game randomness; tests fix the seed.
#include <engine/math/Vector.h>

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t seed();
  /// Uniform in [0, 1].
  static float value();
  /// Uniform float in [min, max].
  static float Range(float min, float max);
  /// Uniform int in [min, max) (max exclusive, as for indices).
  static int Range(int min, int max);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  /// Raw 64-bit draw for hashing and shuffles.
  static uint64_t Next();
};

}  // namespace engine
