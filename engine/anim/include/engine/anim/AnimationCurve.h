#pragma once
// A scalar keyframed curve, the building block of every clip.
#include <cstdint>
#include <vector>

namespace engine {

/// How the segment that starts at a key runs to the next key.
enum class KeyInterpolation : uint8_t {
  Hermite,   ///< cubic through both keys using this key's outTangent and the next key's inTangent
  Linear,    ///< straight line; tangents ignored
  Constant,  ///< holds this key's value until the next key (a step)
};

struct Keyframe {
  float time = 0;        ///< seconds from the start of the clip
  float value = 0;
  float inTangent = 0;   ///< slope (value per second) arriving at this key; an infinite slope makes a step
  float outTangent = 0;  ///< slope (value per second) leaving this key
  KeyInterpolation interpolation = KeyInterpolation::Hermite;
};

struct AnimationCurve {
  /// Sorted by time. Before the first key the curve holds the first value, after the last the last value.
  std::vector<Keyframe> keys;

  /// Value at `time` seconds; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// Two keys joined by a straight line.
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  /// One value held over all time.
  static AnimationCurve Constant(float value);
};

}  // namespace engine
