#pragma once
// What a virtual camera wants the real camera to show.
#include <engine/math/Quaternion.h>

namespace engine {

struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;  ///< Vertical, degrees.

  /// Position and field of view linearly, rotation along the shorter arc; `t` in 0..1.
  static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
