// Shakes and punches as a path through a few waypoints, walked at constant pace
// and smoothed within each leg. Waypoints come from a hash of (seed, index), so
// any moment of the path can be evaluated directly: no per-tween storage, the
// same seed always gives the same shake, and Goto/Restart need no replay.
#include "TweenSlot.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {
namespace {

uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b) {
  uint32_t h = seed * 0x9E3779B1u ^ (a + 0x7F4A7C15u) * 0x85EBCA77u ^ (b + 0x2545F491u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Random01(uint32_t seed, uint32_t a, uint32_t b) {
  return static_cast<float>(Hash(seed, a, b) >> 8) * (1.0f / 16777216.0f);
}

Vector3 RandomDirection(uint32_t seed, uint32_t index) {
  float z = Random01(seed, index, 11) * 2.0f - 1.0f;
  float phi = Random01(seed, index, 12) * 2.0f * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Keeps directions inside the axes that may move at all, so a flat (x, y, 0) strength
// still shakes at full amplitude instead of losing the part that pointed along z.
Vector3 Restrict(Vector3 d, Vector3 amount) {
  Vector3 masked(amount.x != 0.0f ? d.x : 0.0f, amount.y != 0.0f ? d.y : 0.0f, amount.z != 0.0f ? d.z : 0.0f);
  Vector3 n = masked.normalized();
  if (n.sqrMagnitude() > 0.0f) return n;
  return Vector3(amount.x != 0.0f ? 1.0f : 0.0f, amount.y != 0.0f ? 1.0f : 0.0f, amount.z != 0.0f ? 1.0f : 0.0f)
      .normalized();
}

// Waypoint i of n inner ones; 0 and n + 1 are the rest position.
Vector3 ShakePoint(const Oscillation& o, uint32_t seed, int i, int n) {
  if (i <= 0 || i > n) return {};
  float fade = o.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
  // Alternate about one axis, each swing turned away from it by up to `randomness` degrees.
  Vector3 axis = Restrict(RandomDirection(seed, 0), o.amount);
  Vector3 d = (i % 2 == 1) ? axis : -axis;
  float spread = std::clamp(o.randomness, 0.0f, 180.0f);
  float angle = (Random01(seed, static_cast<uint32_t>(i), 1) * 2.0f - 1.0f) * spread;
  Vector3 pivot = Vector3::Cross(d, RandomDirection(seed, static_cast<uint32_t>(i)));
  if (pivot.sqrMagnitude() > 1e-8f && angle != 0.0f) d = Quaternion::AngleAxis(angle, pivot) * d;
  return Vector3::Scale(Restrict(d, o.amount), o.amount) * fade;
}

Vector3 PunchPoint(const Oscillation& o, int i, int n) {
  if (i <= 0 || i > n) return {};
  if (i == 1) return o.amount;
  float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n);
  float sign = (i % 2 == 0) ? -1.0f : 1.0f;
  return o.amount * (sign * std::clamp(o.elasticity, 0.0f, 1.0f) * decay);
}

}  // namespace

Vector3 OscillationOffset(const Oscillation& o, bool shake, uint32_t seed, float duration, float t,
                          OscillationLeg& cache) {
  if (t <= 0.0f || t >= 1.0f) return {};
  int n = std::max(1, static_cast<int>(static_cast<float>(o.vibrato) * duration));
  int legs = n + 1;
  float x = t * static_cast<float>(legs);
  int leg = std::min(static_cast<int>(x), legs - 1);
  float f = x - static_cast<float>(leg);
  f = f * f * (3.0f - 2.0f * f);
  if (cache.index != leg || cache.seed != seed) {
    cache.index = leg;
    cache.seed = seed;
    cache.from = shake ? ShakePoint(o, seed, leg, n) : PunchPoint(o, leg, n);
    cache.to = shake ? ShakePoint(o, seed, leg + 1, n) : PunchPoint(o, leg + 1, n);
  }
  return cache.from + (cache.to - cache.from) * f;
}

}  // namespace engine::tween_detail
