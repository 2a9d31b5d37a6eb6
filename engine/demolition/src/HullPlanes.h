#pragma once
// The convex hull of a point set as the planes that bound it (outward normals), with its
// volume: what the fracture clips its cells against.
#include <engine/math/Vector.h>

#include <vector>

namespace engine::demolition_detail {

struct Plane {
  Vector3 normal;  // unit, pointing out of the hull
  float offset;    // inside: Dot(normal, p) <= offset
};

struct Hull {
  std::vector<Plane> planes;
  std::vector<Vector3> vertices;
  double volume = 0;
};

/// The hull of `points` (Bullet's hull computer); empty planes when the points are flat.
Hull ComputeHull(const std::vector<Vector3>& points);

}  // namespace engine::demolition_detail
