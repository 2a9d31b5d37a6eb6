#pragma once
// The six planes of a camera's view volume, for culling bounds before they are submitted.
#include <engine/math/Bounds.h>
#include <engine/math/Quaternion.h>

namespace engine {

/// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct FrustumPlane {
  Vector3 normal;
  float distance = 0;
};

class Frustum {
 public:
  enum Side { Left, Right, Bottom, Top, Near, Far };

  Frustum() = default;
  /// From projection * view (GL clip space, depth -w..w); planes are normalised.
  static Frustum FromMatrix(const Matrix4x4& viewProjection);

  const FrustumPlane& plane(Side side) const { return _planes[side]; }
  bool Contains(Vector3 point) const;
  /// Conservative: true when the box may be visible (a box near a corner can pass while outside).
  bool Intersects(const Bounds& bounds) const;

 private:
  FrustumPlane _planes[6];
};

}  // namespace engine
