#include <engine/particles/ParticleCurves.h>

namespace engine {
namespace {

template <class Key, class Value, class Get, class Mix>
Value Evaluate(const std::vector<Key>& keys, float t, Value none, Get get, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      return mix(get(a), get(b), span > 0.0f ? (t - a.time) / span : 1.0f);
    }
  }
  return get(keys.back());
}

}  // namespace

float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
  return Evaluate(
      keys, t, 1.0f, [](const CurveKey& k) { return k.value; },
      [](float a, float b, float u) { return a + (b - a) * u; });
}

Color EvaluateGradient(const std::vector<GradientKey>& keys, float t) {
  return Evaluate(
      keys, t, Color::white(), [](const GradientKey& k) { return k.color; },
      // Spelled out rather than Color::Lerp: this runs for every particle every frame, and the
      // out-of-line call's struct passing cost more than the arithmetic.
      [](Color a, Color b, float u) {
        return Color{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
      });
}

}  // namespace engine
