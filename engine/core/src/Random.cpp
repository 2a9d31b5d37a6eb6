/*
 * Draws random numbers from one shared generator state, so each result depends on the calls made
 * before it. InitState restarts the sequence; without it a fixed seed is used and runs repeat.
 */
#include <engine/core/Random.h>

#include <cmath>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: fast, good quality, reproducible everywhere.
struct State {
  uint64_t s[4];
  uint64_t seed;
};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

State& S() {
  static State st = [] {
    State s{};
    uint64_t x = 12345;
    for (auto& v : s.s) v = SplitMix(x);
    s.seed = 12345;
    return s;
  }();
  return st;
}

// k must lie between 1 and 63, since shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::InitState(uint64_t seed) {
  State& st = S();
  st.seed = seed;
  uint64_t x = seed;
  for (auto& v : st.s) v = SplitMix(x);
}

uint64_t Random::seed() { return S().seed; }

uint64_t Random::Next() {
  auto& s = S().s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

// The top 24 bits give 0 to 16777215, so both 0 and 1 can come out.
float Random::value() { return static_cast<float>((Next() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, so the full int range cannot overflow. Range(2, 5) has span 3 and
  // gives 2, 3 or 4, never 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vector3 Random::insideUnitSphere() {
  Vector3 v;
  // Points of the cube outside the sphere are drawn again, so the number of values consumed
  // varies.
  do v = {Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
  while (v.sqrMagnitude() > 1.0f);
  return v;
}

Vector2 Random::insideUnitCircle() {
  Vector2 v;
  do v = {Range(-1.f, 1.f), Range(-1.f, 1.f)};
  while (v.sqrMagnitude() > 1.0f);
  return v;
}

Vector3 Random::onUnitSphere() {
  Vector3 v;
  // Vectors close to zero are drawn again, as they have no dependable direction to normalize.
  do v = insideUnitSphere();
  while (v.sqrMagnitude() < 1e-6f);
  return v.normalized();
}

}  // namespace engine
