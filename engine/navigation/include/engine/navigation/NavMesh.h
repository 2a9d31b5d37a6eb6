#pragma once
// A loaded navigation mesh: path queries and, where it was baked carvable, obstacles that
// cut holes in it at run time. Loading validates the whole blob first, so damaged or
// truncated data is an error result and never reaches Detour.
#include <engine/math/Vector.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class NavPathStatus {
  None,      // no path asked for, or it was cleared
  Pending,   // asked for, not yet computed
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point closest to the destination
  Invalid,   // start or destination is not on the mesh
};

using NavObstacleId = std::uint32_t;  // 0 = none

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Null with `error` naming what is wrong when the data is not a valid mesh asset.
  static std::unique_ptr<NavMesh> Load(std::span<const std::uint8_t> data, std::string* error = nullptr);

  int polygonCount() const;
  int tileCount() const;
  bool carvable() const;

  /// Straight-line path (corner points, start and end included) from `from` to `to`.
  /// Points farther than `searchExtents` from the mesh are not on it.
  NavPathStatus FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners,
                         Vector3 searchExtents = {1, 2, 1}) const;
  /// The nearest point on the mesh within `searchExtents`; false when there is none.
  bool NearestPoint(Vector3 position, Vector3* onMesh, Vector3 searchExtents = {1, 2, 1}) const;

  /// Obstacles carve the tiles they touch at the next Update(s); 0 when the mesh is not
  /// carvable or the cache is full.
  NavObstacleId AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees = 0);
  NavObstacleId AddCylinderObstacle(Vector3 bottomCenter, float radius, float height);
  void RemoveObstacle(NavObstacleId id);
  /// Rebuilds tiles touched by obstacle changes; true when nothing is left to rebuild.
  bool Update();
  /// Rebuilds until no obstacle change is pending.
  void UpdateAll();

  struct Impl;
  Impl& impl() { return *_impl; }

 private:
  NavMesh();
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
