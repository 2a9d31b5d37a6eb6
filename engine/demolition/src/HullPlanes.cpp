/*
 * Runs Bullet's hull computer on the points, then walks the edges of each face to get its outward
 * plane and adds up the volume. Too few points or faces give an empty hull, which callers detect
 * by its plane count.
 */
#include "HullPlanes.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

namespace engine::demolition_detail {

Hull ComputeHull(const std::vector<Vector3>& points) {
  Hull hull;
  if (points.size() < 4) return hull;
  btConvexHullComputer computer;
  computer.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
  if (computer.vertices.size() < 4 || computer.faces.size() < 4) return hull;
  Vector3 centre;
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    hull.vertices.push_back({float(v.x()), float(v.y()), float(v.z())});
    centre = centre + hull.vertices.back();
  }
  centre = centre / float(hull.vertices.size());
  for (int f = 0; f < computer.faces.size(); ++f) {
    const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
    const btConvexHullComputer::Edge* e = first;
    std::vector<Vector3> polygon;
    do {
      polygon.push_back(hull.vertices[e->getTargetVertex()]);
      e = e->getNextEdgeOfFace();
    } while (e != first && polygon.size() <= hull.vertices.size());
    // Newell's normal is exact for planar polygons and robust for nearly flat ones.
    Vector3 n;
    for (size_t i = 0; i < polygon.size(); ++i) n = n + Vector3::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    float length = n.magnitude();
    if (!(length > 1e-12f)) continue;
    n = n / length;
    // The corners' mean lies inside the hull, so this points the normal outwards whatever the
    // winding.
    if (Vector3::Dot(n, polygon[0] - centre) < 0) n = n * -1.0f;
    float offset = Vector3::Dot(n, polygon[0]);
    // Volume of the cone from the centre over this face: area * height / 3.
    hull.volume += double(length) * 0.5 * double(offset - Vector3::Dot(n, centre)) / 3.0;
    hull.planes.push_back({n, offset});
  }
  return hull;
}

}  // namespace engine::demolition_detail
