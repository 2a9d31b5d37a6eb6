/*
 * Turns triangle geometry into a byte blob of navigation data. A bake checks its input, derives a
 * Recast config in cells, then walks a grid of tiles and rasterises the geometry for each one. A
 * static bake carries on to polygons and yields at most one Detour tile per grid cell, while a
 * carvable bake stops at height layers and may yield several. The tiles are then packed with mesh
 * parameters that fit them. Failure gives an empty vector plus a text, and the asynchronous form
 * runs the same bake as a background task.
 */
#include "NavBlob.h"

#include <engine/navigation/NavMeshBaker.h>
#include <engine/platform/BackgroundTasks.h>

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {

// Appends three new vertices per triangle and shares none with its neighbours. The first index is
// the vertex count before the insert: with 24 floats stored, the triangle becomes 8, 9, 10.
void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  int base = int(vertices.size() / 3);
  for (Vector3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(Vector3 center, Vector3 size) {
  int base = int(vertices.size() / 3);
  Vector3 h = size * 0.5f;
  // The bits of i choose the sign on each axis, x from bit 0, y from bit 1, z from bit 2, so
  // corner 5 lies at +x, -y, +z. The face table depends on this numbering.
  for (int i = 0; i < 8; ++i) {
    Vector3 v{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y), center.z + ((i & 4) ? h.z : -h.z)};
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
  }
  // Faces wound so that the top (+y) is counter-clockwise seen from above.
  static const int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                    {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
  for (const auto& f : kFaces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
}

namespace {

using nav::BlobKind;

// Recast objects must go back through their matching rcFree call; the overloads let one deleter
// serve every RcPtr, also on early returns.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

// State of one bake. The geometry, settings and error text are references and must outlive it.
// Configure has to run before the tile methods, which start from base.
struct Baker {
  const NavGeometry& geom;
  const NavBuildSettings& s;
  std::string& error;
  rcContext ctx{false};
  rcConfig base{};
  int tilesX = 1, tilesZ = 1;

  bool Fail(const char* what) {
    error = std::string("navigation bake failed: ") + what;
    return false;
  }

  // Converts world units into whole cells. Height and radius round up and climb rounds down, so
  // the agent is not taken as smaller or a better climber than set: with cellHeight 0.5, a height
  // of 1.75 becomes 4 cells and a climb of 0.75 becomes 1.
  void Configure() {
    base.cs = s.cellSize;
    base.ch = s.cellHeight;
    base.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    base.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    base.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    base.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    base.maxEdgeLen = int(s.edgeMaxLength / s.cellSize);
    base.maxSimplificationError = s.edgeMaxError;
    base.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    base.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    base.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    base.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    base.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcCalcBounds(geom.vertices.data(), int(geom.vertices.size() / 3), base.bmin, base.bmax);
    rcCalcGridSize(base.bmin, base.bmax, base.cs, &base.width, &base.height);
    // Erosion near a tile's edge depends on what lies just outside it, so the border must cover
    // the agent radius. Tile counts round up: 250 cells in tiles of 100 give 349 / 100 = 3.
    // Untiled, both counts stay 1 and the border 0.
    if (s.tileSize > 0) {
      base.tileSize = s.tileSize;
      base.borderSize = base.walkableRadius + 3;
      tilesX = (base.width + s.tileSize - 1) / s.tileSize;
      tilesZ = (base.height + s.tileSize - 1) / s.tileSize;
    }
  }

  // The tile's config: its bounds grown by the border so that edges match across tiles.
  rcConfig TileConfig(int tx, int tz) const {
    rcConfig c = base;
    if (s.tileSize <= 0) return c;
    const float ts = s.tileSize * s.cellSize;
    // With 48-cell tiles, a border of 5 and a cell size of 0.5, the grid is 58 cells wide and tile
    // 1 runs from 24 - 2.5 = 21.5 to 48 + 2.5 = 50.5 past the origin. The y range stays that of
    // the whole geometry.
    c.width = c.height = s.tileSize + c.borderSize * 2;
    c.bmin[0] = base.bmin[0] + tx * ts - c.borderSize * c.cs;
    c.bmin[2] = base.bmin[2] + tz * ts - c.borderSize * c.cs;
    c.bmax[0] = base.bmin[0] + (tx + 1) * ts + c.borderSize * c.cs;
    c.bmax[2] = base.bmin[2] + (tz + 1) * ts + c.borderSize * c.cs;
    return c;
  }

  // Returns null when a Recast step fails and sets no text itself, so the caller has to report it.
  RcPtr<rcCompactHeightfield> Rasterize(const rcConfig& c) {
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
    const int ntris = int(geom.triangles.size() / 3), nverts = int(geom.vertices.size() / 3);
    // Recast writes an area only for triangles within the slope limit, so the rest must start at
    // 0, not walkable. They are still rasterised and so still block the way.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, geom.vertices.data(), nverts, geom.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, geom.vertices.data(), nverts, geom.triangles.data(), areas.data(), ntris, *solid,
                              c.walkableClimb))
      return nullptr;
    // The filters must come before the compact field, which takes over only spans still walkable.
    // The first may make low steps walkable again; the other two then remove ledges and places too
    // low for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return nullptr;
    // Shrinks the walkable area by the agent's radius, so that paths can treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
    return chf;
  }

  // A Detour tile from one Recast tile; an empty vector for a tile with nothing walkable.
  bool MeshTile(int tx, int tz, std::vector<std::uint8_t>& out) {
    rcConfig c = TileConfig(tx, tz);
    auto chf = Rasterize(c);
    if (!chf) return Fail("rasterising");
    // Regions grow from the distance field, so it must be built first.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea))
      return Fail("building regions");
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset))
      return Fail("building contours");
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) return Fail("building polygons");
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh))
      return Fail("building the detail mesh");
    // Leaves out empty for Run to skip; dtCreateNavMeshData would refuse a tile without polygons
    // and so fail the whole bake.
    if (pmesh->npolys == 0) return true;
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = nav::kWalkableFlag;
    for (int i = 0; i < pmesh->npolys; ++i)
      if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return Fail("creating Detour data");
    // Detour allocated the buffer, so it is copied and then released through dtFree.
    out.assign(data, data + size);
    dtFree(data);
    return true;
  }

  // Cuts one grid tile into layers, so that floors above each other get entries with the same tx
  // and ty but their own tlayer. A tile with nothing walkable adds nothing to out and still
  // succeeds.
  bool CacheTiles(int tx, int tz, std::vector<std::vector<std::uint8_t>>& out) {
    rcConfig c = TileConfig(tx, tz);
    auto chf = Rasterize(c);
    if (!chf) return Fail("rasterising");
    RcPtr<rcHeightfieldLayerSet> lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, c.borderSize, c.walkableHeight, *lset))
      return Fail("building layers");
    nav::StoreCompressor comp;
    for (int i = 0; i < lset->nlayers; ++i) {
      const rcHeightfieldLayer& layer = lset->layers[i];
      dtTileCacheLayerHeader h{};
      h.magic = DT_TILECACHE_MAGIC;
      h.version = DT_TILECACHE_VERSION;
      h.tx = tx;
      h.ty = tz;
      h.tlayer = i;
      rcVcopy(h.bmin, layer.bmin);
      rcVcopy(h.bmax, layer.bmax);
      // The header keeps these in one byte each. A layer excludes the border, so its width is the
      // tile size, which Run limits to 240 for carvable bakes.
      h.width = (unsigned char)layer.width;
      h.height = (unsigned char)layer.height;
      h.minx = (unsigned char)layer.minx;
      h.maxx = (unsigned char)layer.maxx;
      h.miny = (unsigned char)layer.miny;
      h.maxy = (unsigned char)layer.maxy;
      h.hmin = (unsigned short)layer.hmin;
      h.hmax = (unsigned short)layer.hmax;
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &h, layer.heights, layer.areas, layer.cons, &data, &size)))
        return Fail("storing a layer");
      out.emplace_back(data, data + size);
      dtFree(data);
    }
    return true;
  }

  std::vector<std::uint8_t> Run() {
    if (geom.triangles.empty() || geom.triangles.size() % 3 || geom.vertices.size() % 3) {
      Fail("no geometry");
      return {};
    }
    // Recast does not check indices itself, so a bad one has to stop here. Triangles without any
    // vertices end here too.
    for (int i : geom.triangles)
      if (i < 0 || std::size_t(i) >= geom.vertices.size() / 3) {
        Fail("a triangle index is out of range");
        return {};
      }
    if (s.carvable && (s.tileSize <= 0 || s.tileSize > 240)) {
      Fail("a carvable mesh needs a tile size of 1 to 240 cells");
      return {};
    }
    // The negated comparison refuses NaN along with zero and negative values; Configure divides by
    // both.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) {
      Fail("cell size and height must be positive");
      return {};
    }
    Configure();
    std::vector<std::vector<std::uint8_t>> tiles;
    dtNavMeshParams mp{};
    rcVcopy(mp.orig, base.bmin);
    if (s.tileSize > 0) {
      mp.tileWidth = mp.tileHeight = s.tileSize * s.cellSize;
    } else {
      mp.tileWidth = base.bmax[0] - base.bmin[0];
      mp.tileHeight = base.bmax[2] - base.bmin[2];
    }
    for (int tz = 0; tz < tilesZ; ++tz)
      for (int tx = 0; tx < tilesX; ++tx) {
        if (s.carvable) {
          if (!CacheTiles(tx, tz, tiles)) return {};
        } else {
          std::vector<std::uint8_t> tile;
          if (!MeshTile(tx, tz, tile)) return {};
          if (!tile.empty()) tiles.push_back(std::move(tile));
        }
      }
    if (tiles.empty()) {
      Fail("nothing is walkable");
      return {};
    }
    int maxPolys = 1;
    // Carvable tiles hold layers instead of polygons, so there is no count to read and a fixed
    // 4096 is used. A static mesh reserves room for the largest polygon count among its tiles.
    if (s.carvable) {
      maxPolys = 1 << 12;
    } else {
      for (const auto& t : tiles) {
        dtMeshHeader h;
        std::memcpy(&h, t.data(), sizeof(h));
        maxPolys = std::max(maxPolys, h.polyCount);
      }
    }
    int layersPerTile = s.carvable ? 4 : 1;
    // A carvable 3 by 2 grid gets 3 * 2 * 4 = 24 slots, or more when the bake produced more layers
    // than that.
    mp.maxTiles = std::max<int>(int(tiles.size()), tilesX * tilesZ * layersPerTile);
    mp.maxPolys = maxPolys;
    if (!s.carvable) return nav::WriteBlob(BlobKind::Static, mp, nullptr, tiles);
    dtTileCacheParams cp{};
    rcVcopy(cp.orig, base.bmin);
    cp.cs = base.cs;
    cp.ch = base.ch;
    cp.width = s.tileSize;
    cp.height = s.tileSize;
    cp.walkableHeight = s.agentHeight;
    cp.walkableRadius = s.agentRadius;
    cp.walkableClimb = s.agentMaxClimb;
    cp.maxSimplificationError = s.edgeMaxError;
    cp.maxTiles = mp.maxTiles;
    cp.maxObstacles = std::clamp(s.maxObstacles, 1, 4096);
    return nav::WriteBlob(BlobKind::Carvable, mp, &cp, tiles);
  }
};

}  // namespace

std::vector<std::uint8_t> BakeNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error) {
  std::string text;
  std::vector<std::uint8_t> out = Baker{geometry, settings, text}.Run();
  // Overwritten on success too, with an empty text.
  if (error) *error = text;
  return out;
}

void BakeNavMeshAsync(NavGeometry geometry, NavBuildSettings settings,
                      std::function<void(std::vector<std::uint8_t> data, std::string error)> done) {
  struct Job {
    NavGeometry geometry;
    NavBuildSettings settings;
    std::vector<std::uint8_t> data;
    std::string error;
  };
  // Both lambdas own the job, so it lives until the later of them is gone. They share it without a
  // lock, which requires the second to start only after the first has ended.
  auto job = std::make_shared<Job>(Job{std::move(geometry), settings, {}, {}});
  BackgroundTasks::Run([job] { job->data = BakeNavMesh(job->geometry, job->settings, &job->error); },
                       [job, done = std::move(done)] {
                         if (job->data.empty() && job->error.empty()) job->error = "navigation bake failed";
                         done(std::move(job->data), std::move(job->error));
                       });
}

}  // namespace engine
