#pragma once
#include <engine/math/Bounds.h>
#include <engine/math/Quaternion.h>

#include <cmath>

namespace engine::detail {

/// The axis-aligned box around a local box moved by `m` (centre moved, extents through |M|).
inline Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Bounds out;
  out.center = m.MultiplyPoint(local.center);
  const Vector3 e = local.extents;
  for (int row = 0; row < 3; ++row) {
    float v = std::fabs(m.m[0][row]) * e.x + std::fabs(m.m[1][row]) * e.y + std::fabs(m.m[2][row]) * e.z;
    (row == 0 ? out.extents.x : row == 1 ? out.extents.y : out.extents.z) = v;
  }
  return out;
}

}  // namespace engine::detail
