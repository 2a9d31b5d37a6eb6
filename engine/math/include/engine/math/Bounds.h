/*
 * Stores a box as centre and half extents and derives its corners when asked; growing it goes
 * through the corners and back.
 */
#pragma once
#include <engine/math/Vector.h>

namespace engine {

/// Axis-aligned box given by centre and half extents.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  // This is a point at the origin, so growing from it includes the origin. Start from a first
  // point instead, as MeshData::bounds does.
  Bounds() = default;
  // Takes the full size: a size of 2 gives extents of 1.
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  void Encapsulate(Vector3 p) {
    Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
  }
  void Encapsulate(const Bounds& o) {
    // Two opposite corners are enough for an axis-aligned box.
    Encapsulate(o.min());
    Encapsulate(o.max());
  }
};

}  // namespace engine
