/*
 * Evaluates a keyed curve: times outside the keys take the nearest end value, and times inside are
 * interpolated as the earlier key of the segment asks. Keys must be in time order, because the
 * segment is found by binary search.
 */
#include <engine/anim/AnimationCurve.h>

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // For a finite time the early returns above ensure that this key exists and has a predecessor.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *after;
  const Keyframe& k0 = *(after - 1);
  float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.value;
  float u = (time - k0.time) / span;
  switch (k0.interpolation) {
    case KeyInterpolation::Constant: return k0.value;
    case KeyInterpolation::Linear: return k0.value + (k1.value - k0.value) * u;
    case KeyInterpolation::Hermite: break;
  }
  float m0 = k0.outTangent, m1 = k1.inTangent;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  float u2 = u * u, u3 = u2 * u;
  // Tangents are slopes per unit of time, hence the factor span. With values 0 and 1, flat
  // tangents and u = 0.5, h01 is 0.5 and so is the result.
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * k0.value + h10 * span * m0 + h01 * k1.value + h11 * span * m1;
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  AnimationCurve curve;
  curve.keys = {{time0, value0, 0, 0, KeyInterpolation::Linear}, {time1, value1, 0, 0, KeyInterpolation::Linear}};
  return curve;
}

AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve curve;
  curve.keys = {{0, value, 0, 0, KeyInterpolation::Constant}};
  return curve;
}

}  // namespace engine
