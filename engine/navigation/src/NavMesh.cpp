/*
 * Loads a navigation mesh from its binary form and answers nearest-point and path queries on it. A
 * static mesh takes its tiles as they are, while a carvable one builds them from tile-cache layers
 * and keeps the cache so that obstacles can cut holes. Obstacle calls only queue a change; Update
 * has to be called until it returns true before queries see the full result. Queries snap their
 * points to a walkable polygon first and fail when none is in reach.
 */
#include "NavMeshImpl.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kQueryNodes = 2048;
// Limits both the polygons of a path and its corners. A route needing more polygons comes back as
// Partial.
constexpr int kMaxPathPolys = 256;
}  // namespace

// The query refers to the mesh, so the mesh goes last. Members may still be null after a Load that
// failed early.
NavMesh::Impl::~Impl() {
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(cache);
  dtFreeNavMesh(mesh);
}

// Detour reports success even when the box holds no polygon, so the zero reference must be tested
// too. The extents are half sizes, reaching that far to each side of the point.
bool NavMesh::Impl::FindPoly(Vector3 p, Vector3 extents, dtPolyRef* ref, float* nearest) const {
  *ref = 0;
  if (dtStatusFailed(query->findNearestPoly(Ptr(p), Ptr(extents), &filter, ref, nearest))) return false;
  return *ref != 0;
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Load(std::span<const std::uint8_t> data, std::string* error) {
  std::string text;
  // Returning null also destroys the half-built mesh, which frees whatever was allocated up to
  // then.
  auto fail = [&](std::string why) -> std::unique_ptr<NavMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  nav::BlobContents blob;
  if (!nav::ReadBlob(data, blob, text)) return fail(text);

  std::unique_ptr<NavMesh> out(new NavMesh());
  Impl& m = *out->_impl;
  m.mesh = dtAllocNavMesh();
  m.query = dtAllocNavMeshQuery();
  if (!m.mesh || !m.query || dtStatusFailed(m.mesh->init(&blob.meshParams)))
    return fail("navigation data: the mesh could not be set up");
  if (blob.kind == nav::BlobKind::Static) {
    for (auto tile : blob.tiles) {
      // The tiles are views into the caller's data, while Detour keeps the pointer and later
      // releases it with dtFree. Each tile therefore needs its own dtAlloc copy.
      auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
      std::memcpy(copy, tile.data(), tile.size());
      if (dtStatusFailed(m.mesh->addTile(copy, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        // Detour takes ownership only when addTile succeeds, so a refused copy is freed here.
        dtFree(copy);
        return fail("navigation data: a tile overlaps another or does not fit");
      }
    }
  } else {
    m.cache = dtAllocTileCache();
    if (!m.cache || dtStatusFailed(m.cache->init(&blob.cacheParams, &m.alloc, &m.compressor, &m.process)))
      return fail("navigation data: the tile cache could not be set up");
    for (auto tile : blob.tiles) {
      auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
      std::memcpy(copy, tile.data(), tile.size());
      dtCompressedTileRef ref = 0;
      if (dtStatusFailed(m.cache->addTile(copy, int(tile.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
        dtFree(copy);
        return fail("navigation data: a layer overlaps another or does not fit");
      }
      // The cache owns the copy by now, so a failure here must not free it.
      if (dtStatusFailed(m.cache->buildNavMeshTile(ref, m.mesh)))
        return fail("navigation data: a layer does not build into a mesh tile");
    }
  }
  if (dtStatusFailed(m.query->init(m.mesh, kQueryNodes))) return fail("navigation data: the query could not be set up");
  m.filter.setIncludeFlags(nav::kWalkableFlag);
  if (error) error->clear();
  return out;
}

int NavMesh::polygonCount() const {
  const dtNavMesh& mesh = *_impl->mesh;
  int n = 0;
  // Runs over all tile slots; those without a header are empty.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

int NavMesh::tileCount() const {
  const dtNavMesh& mesh = *_impl->mesh;
  int n = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header) ++n;
  }
  return n;
}

bool NavMesh::carvable() const { return _impl->cache != nullptr; }

bool NavMesh::NearestPoint(Vector3 position, Vector3* onMesh, Vector3 searchExtents) const {
  dtPolyRef ref;
  float p[3];
  if (!_impl->FindPoly(position, searchExtents, &ref, p)) return false;
  if (onMesh) *onMesh = ToVector(p);
  return true;
}

// Finds the polygons to cross, then pulls a straight line through them. The corners include both
// the snapped start and the end, and stay empty on Invalid.
NavPathStatus NavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, Vector3 searchExtents) const {
  corners.clear();
  const Impl& m = *_impl;
  dtPolyRef startRef, endRef;
  float start[3], end[3];
  if (!m.FindPoly(from, searchExtents, &startRef, start) || !m.FindPoly(to, searchExtents, &endRef, end))
    return NavPathStatus::Invalid;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus st = m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return NavPathStatus::Invalid;
  // Detour succeeds even when the goal is out of reach and gives the path to the nearest polygon
  // it found. A last polygon other than the goal's reveals the same for a path cut at the limit.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
  float target[3];
  dtVcopy(target, end);
  // The goal lies outside the last polygon reached, so the path ends at that polygon's closest
  // point to it.
  if (partial) m.query->closestPointOnPoly(polys[npolys - 1], end, target, nullptr);
  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  m.query->findStraightPath(start, target, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  for (int i = 0; i < nstraight; ++i) corners.push_back(ToVector(straight + 3 * i));
  return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Returns 0, which is no obstacle, for a static mesh or when the cache refuses the request.
NavObstacleId NavMesh::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees) {
  if (!_impl->cache) return 0;
  dtObstacleRef ref = 0;
  float yaw = yawDegrees * float(M_PI) / 180.0f;
  // Without yaw the box goes in as its minimum and maximum corners: center 5 and half extent 1
  // span 4 to 6. With yaw it goes in as center, half extents and radians, so 90 degrees becomes
  // about 1.57.
  dtStatus st = yaw == 0 ? _impl->cache->addBoxObstacle(Ptr(center - halfExtents), Ptr(center + halfExtents), &ref)
                         : _impl->cache->addBoxObstacle(Ptr(center), Ptr(halfExtents), yaw, &ref);
  return dtStatusFailed(st) ? 0 : ref;
}

NavObstacleId NavMesh::AddCylinderObstacle(Vector3 bottomCenter, float radius, float height) {
  if (!_impl->cache) return 0;
  dtObstacleRef ref = 0;
  dtStatus st = _impl->cache->addObstacle(Ptr(bottomCenter), radius, height, &ref);
  return dtStatusFailed(st) ? 0 : ref;
}

// Id 0 is ignored, so the result of a failed add can be passed in.
void NavMesh::RemoveObstacle(NavObstacleId id) {
  if (_impl->cache && id) _impl->cache->removeObstacle(id);
}

// Does a limited share of the queued work per call and returns true once none is left. A static
// mesh has nothing to rebuild and is always up to date.
bool NavMesh::Update() {
  if (!_impl->cache) return true;
  bool upToDate = true;
  _impl->cache->update(0, _impl->mesh, &upToDate);
  return upToDate;
}

// Blocks until the queued obstacle changes are in the mesh, with 65536 calls as the ceiling.
void NavMesh::UpdateAll() {
  // Bounded: each call rebuilds at least one tile or finishes, so this ends.
  for (int i = 0; i < 1 << 16 && !Update(); ++i) {
  }
}

}  // namespace engine
