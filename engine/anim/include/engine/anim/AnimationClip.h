#pragma once
// A clip: keyframed curves on the parts below an animated root, plus events at clip times.
// Plain data, so asset loaders can fill it field by field.
#include <engine/anim/AnimationCurve.h>

#include <string>
#include <vector>

namespace engine {

/// A named method to call when playback crosses `time`; the argument fields are optional.
struct AnimationEvent {
  float time = 0;  ///< seconds into the clip, 0..length
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

/// One scalar channel of one object.
struct ClipCurve {
  /// Child path below the animated root, names joined by '/' ("Body/Arm.L"); "" is the root itself.
  std::string path;
  /// "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z" (degrees),
  /// "localRotation.x|y|z|w" (quaternion components), "active" (0 or 1), or any other name:
  /// a named float property that the binding maps (for example a material value).
  /// Components a clip leaves out keep the value the target had when it was bound.
  std::string property;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  float length = 1;   ///< seconds; a length of 0 or less times like 1 s
  bool loop = false;  ///< a state may override it
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;
};

}  // namespace engine
