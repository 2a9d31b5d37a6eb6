/*
 * Mixes two shots into one, clamping the weight first so that overshoot cannot pass either end.
 */
#include <engine/camera/CameraPose.h>
#include <engine/math/Mathf.h>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
  t = Mathf::Clamp01(t);
  return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
          Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine
