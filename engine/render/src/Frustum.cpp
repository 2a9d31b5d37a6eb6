#include <engine/render/Frustum.h>

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
  // Clip-space tests -w <= x, y, z <= w as planes on the rows of the matrix.
  auto row = [&](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plane = [](Vector4 a, Vector4 b, float sign) {
    Vector3 n{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
    float d = a.w + sign * b.w;
    float len = n.magnitude();
    return len > 0 ? FrustumPlane{n / len, d / len} : FrustumPlane{n, d};
  };
  Frustum f;
  f._planes[Left] = plane(r3, r0, 1);
  f._planes[Right] = plane(r3, r0, -1);
  f._planes[Bottom] = plane(r3, r1, 1);
  f._planes[Top] = plane(r3, r1, -1);
  f._planes[Near] = plane(r3, r2, 1);
  f._planes[Far] = plane(r3, r2, -1);
  return f;
}

bool Frustum::Contains(Vector3 p) const {
  for (const auto& pl : _planes)
    if (Vector3::Dot(pl.normal, p) + pl.distance < 0) return false;
  return true;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const auto& pl : _planes) {
    // The box's reach towards the plane: half extents projected on the normal.
    float reach = b.extents.x * std::fabs(pl.normal.x) + b.extents.y * std::fabs(pl.normal.y) +
                  b.extents.z * std::fabs(pl.normal.z);
    if (Vector3::Dot(pl.normal, b.center) + pl.distance + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
