/*
 * Packs baked navigation tiles into one checksummed binary blob and checks such a blob before
 * Detour sees it. WriteBlob emits a header, the mesh parameters, the tile-cache parameters for
 * carvable data, and then length-prefixed tiles; ReadBlob walks the same layout and stops at the
 * first error. Each tile goes through ValidateMeshTile or ValidateCacheTile, which check the
 * indices and links that Detour follows without testing them. Accepted tiles are spans into the
 * input, so the input bytes must outlive them. The two classes at the end plug into Detour's tile
 * cache: one stores layers uncompressed, the other sets areas and flags on rebuilt polygons.
 */
#include "NavBlob.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>

namespace engine::nav {

namespace {

constexpr char kMagic[4] = {'G', 'N', 'A', 'V'};
// Four magic bytes plus five 32-bit fields.
constexpr std::size_t kHeaderBytes = 24;
constexpr int kMaxTiles = 1 << 14;
constexpr std::size_t kMaxTileBytes = 64u << 20;

// Appends raw bytes in the machine's own byte order. Structures are written field by field, so
// their padding never reaches the blob.
struct Writer {
  std::vector<std::uint8_t>& out;
  template <class T>
  void Put(const T& v) {
    std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
  }
  // Pads relative to the start of the blob. ReadBlob rounds tile sizes up to four to skip the same
  // bytes, so the two must change together.
  void Pad() {
    while (out.size() % 4) out.push_back(0);
  }
};

struct Reader {
  std::span<const std::uint8_t> in;
  std::size_t at = 0;
  template <class T>
  bool Get(T& v) {
    // `at` does not exceed the size here, so the subtraction cannot wrap, whereas adding sizeof(T)
    // to `at` could.
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&v, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
};

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Coordinates a scene can have: Detour's distance searches overflow to infinity far beyond
// and then find nothing where they assume they always find something.
constexpr float kMaxCoordinate = 1e6f;
bool InWorld(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(v[i]) <= kMaxCoordinate)) return false;
  return true;
}

// The field order is the file format: GetMeshParams has to read exactly this sequence, and a
// change to it needs a new kBlobVersion.
void PutMeshParams(Writer& w, const dtNavMeshParams& p) {
  for (float f : p.orig) w.Put(f);
  w.Put(p.tileWidth);
  w.Put(p.tileHeight);
  w.Put(std::int32_t(p.maxTiles));
  w.Put(std::int32_t(p.maxPolys));
}

bool GetMeshParams(Reader& r, dtNavMeshParams& p) {
  std::int32_t tiles = 0, polys = 0;
  // The chain stops at the first short read and leaves later fields unread, so the parameters mean
  // nothing when this returns false.
  bool ok = r.Get(p.orig[0]) && r.Get(p.orig[1]) && r.Get(p.orig[2]) && r.Get(p.tileWidth) && r.Get(p.tileHeight) &&
            r.Get(tiles) && r.Get(polys);
  p.maxTiles = tiles;
  p.maxPolys = polys;
  return ok;
}

// Paired with GetCacheParams in the same way; integers go out as 32 bits whatever the width of
// int.
void PutCacheParams(Writer& w, const dtTileCacheParams& p) {
  for (float f : p.orig) w.Put(f);
  w.Put(p.cs);
  w.Put(p.ch);
  w.Put(std::int32_t(p.width));
  w.Put(std::int32_t(p.height));
  w.Put(p.walkableHeight);
  w.Put(p.walkableRadius);
  w.Put(p.walkableClimb);
  w.Put(p.maxSimplificationError);
  w.Put(std::int32_t(p.maxTiles));
  w.Put(std::int32_t(p.maxObstacles));
}

bool GetCacheParams(Reader& r, dtTileCacheParams& p) {
  std::int32_t width = 0, height = 0, tiles = 0, obstacles = 0;
  bool ok = r.Get(p.orig[0]) && r.Get(p.orig[1]) && r.Get(p.orig[2]) && r.Get(p.cs) && r.Get(p.ch) && r.Get(width) &&
            r.Get(height) && r.Get(p.walkableHeight) && r.Get(p.walkableRadius) && r.Get(p.walkableClimb) &&
            r.Get(p.maxSimplificationError) && r.Get(tiles) && r.Get(obstacles);
  p.width = width;
  p.height = height;
  p.maxTiles = tiles;
  p.maxObstacles = obstacles;
  return ok;
}

// A run of records out of a tile (none for an empty run: no copy from or to nothing).
template <class T>
void CopyOut(std::vector<T>& out, const std::uint8_t* from) {
  if (!out.empty()) std::memcpy(out.data(), from, sizeof(T) * out.size());
}

// Smallest number of bits that can number n items: Bits(1) is 0, Bits(5) is 3, Bits(8) is 3. The
// limit of 30 keeps the shift within a signed int.
int Bits(int n) {
  int bits = 0;
  while (bits < 30 && (1 << bits) < n) ++bits;
  return bits;
}

bool Fail(std::string& error, const char* text) {
  error = text;
  return false;
}

}  // namespace

// Each byte is mixed into the running hash, so order matters as well as content. Empty input
// returns the starting constant.
std::uint32_t Fnv1a(std::span<const std::uint8_t> data) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : data) h = (h ^ b) * 16777619u;
  return h;
}

std::vector<std::uint8_t> WriteBlob(BlobKind kind, const dtNavMeshParams& mesh, const dtTileCacheParams* cache,
                                    const std::vector<std::vector<std::uint8_t>>& tiles) {
  // The header space is reserved now and filled last, because the payload size and checksum are
  // known only once everything else is written.
  std::vector<std::uint8_t> out(kHeaderBytes, 0);
  Writer w{out};
  PutMeshParams(w, mesh);
  // `cache` must not be null for the carvable kind; for static data it is not read.
  if (kind == BlobKind::Carvable) PutCacheParams(w, *cache);
  for (const auto& t : tiles) {
    w.Put(std::uint32_t(t.size()));
    std::size_t at = out.size();
    out.resize(at + t.size());
    if (!t.empty()) std::memcpy(out.data() + at, t.data(), t.size());
    w.Pad();
  }
  // ReadBlob reads these by position: version, kind, tile count, payload bytes, payload checksum.
  std::uint32_t header[5] = {kBlobVersion, std::uint32_t(kind), std::uint32_t(tiles.size()),
                             std::uint32_t(out.size() - kHeaderBytes),
                             Fnv1a(std::span<const std::uint8_t>(out).subspan(kHeaderBytes))};
  std::memcpy(out.data(), kMagic, 4);
  std::memcpy(out.data() + 4, header, sizeof(header));
  return out;
}

// The checks build on one another: size before header, header before checksum, parameters before
// tiles. On failure `out` may be partly filled and must be discarded.
bool ReadBlob(std::span<const std::uint8_t> data, BlobContents& out, std::string& error) {
  if (data.empty()) return Fail(error, "no navigation data");
  if (data.size() < kHeaderBytes) return Fail(error, "navigation data is truncated (no header)");
  if (std::memcmp(data.data(), kMagic, 4) != 0) return Fail(error, "not navigation data (bad magic)");
  std::uint32_t header[5];
  // Copied rather than cast, since the input bytes may not be aligned for 32-bit reads.
  std::memcpy(header, data.data() + 4, sizeof(header));
  if (header[0] != kBlobVersion) {
    error = "navigation data version ";
    error += std::to_string(header[0]);
    error += ", expected ";
    error += std::to_string(kBlobVersion);
    return false;
  }
  if (header[1] > 1) return Fail(error, "navigation data of unknown kind");
  // The size must match exactly, so extra bytes at the end are refused as well as missing ones.
  if (header[3] != data.size() - kHeaderBytes) return Fail(error, "navigation data is truncated");
  std::span<const std::uint8_t> payload = data.subspan(kHeaderBytes);
  if (Fnv1a(payload) != header[4]) return Fail(error, "navigation data is damaged (checksum mismatch)");
  if (header[2] == 0 || header[2] > std::uint32_t(kMaxTiles)) return Fail(error, "navigation data has a bad tile count");

  out.kind = BlobKind(header[1]);
  Reader r{payload};
  if (!GetMeshParams(r, out.meshParams)) return Fail(error, "navigation data is truncated (mesh parameters)");
  // Comparisons are written as !(x >= limit) so that NaN fails them. Tile and polygon bits share
  // Detour's 32-bit polygon reference with a salt, and a total of 22 leaves 10 for the salt: 1024
  // tiles with 4096 polygons use 10 + 12 and just fit.
  const dtNavMeshParams& mp = out.meshParams;
  // Sizes within what a scene uses: Detour walks tile grids over whatever they span.
  if (!InWorld(mp.orig, 3) || !(mp.tileWidth >= 0.1f) || !(mp.tileHeight >= 0.1f) || !(mp.tileWidth <= 1e5f) ||
      !(mp.tileHeight <= 1e5f) || mp.maxTiles < int(header[2]) || mp.maxTiles > kMaxTiles || mp.maxPolys < 1 || mp.maxPolys > (1 << 16) ||
      Bits(mp.maxTiles) + Bits(mp.maxPolys) > 22)
    return Fail(error, "navigation data has bad mesh parameters");
  if (out.kind == BlobKind::Carvable) {
    if (!GetCacheParams(r, out.cacheParams)) return Fail(error, "navigation data is truncated (cache parameters)");
    // Width and height stop at 255 because a Detour layer header stores them in single bytes.
    const dtTileCacheParams& cp = out.cacheParams;
    if (!InWorld(cp.orig, 3) || !(cp.cs >= 0.01f) || !(cp.ch >= 0.01f) || !(cp.cs <= 10) || !(cp.ch <= 10) ||
        cp.width < 1 || cp.width > 255 || cp.height < 1 || cp.height > 255 || cp.maxTiles < int(header[2]) ||
        cp.maxTiles > kMaxTiles || cp.maxObstacles < 1 || cp.maxObstacles > 4096 || !(cp.walkableHeight >= 0) ||
        !(cp.walkableRadius >= 0) || !(cp.walkableClimb >= 0) || !(cp.maxSimplificationError >= 0) ||
        cp.walkableHeight > 1e4f || cp.walkableRadius > 1e4f || cp.walkableClimb > 1e4f ||
        cp.maxSimplificationError > 1e4f)
      return Fail(error, "navigation data has bad tile-cache parameters");
  }
  out.tiles.clear();
  for (std::uint32_t i = 0; i < header[2]; ++i) {
    std::uint32_t size = 0;
    // Compared with the bytes that remain, so a huge size cannot wrap the offset past the test.
    if (!r.Get(size) || size > payload.size() - r.at || size > kMaxTileBytes)
      return Fail(error, "navigation data is truncated (tile)");
    std::span<const std::uint8_t> tile = payload.subspan(r.at, size);
    // Rounds up to the writer's padding: a 10-byte tile advances by 12. The padding of the last
    // tile can still be missing, hence the test that follows.
    r.at += (size + 3) & ~3u;
    if (r.at > payload.size()) return Fail(error, "navigation data is truncated (tile padding)");
    bool ok = out.kind == BlobKind::Static ? ValidateMeshTile(tile, mp, error) : ValidateCacheTile(tile, out.cacheParams, error);
    if (!ok) return false;
    out.tiles.push_back(tile);
  }
  // Leftover bytes mean the tile count and the payload disagree, even though the checksum matched.
  if (r.at != payload.size()) return Fail(error, "navigation data has trailing bytes");
  return true;
}

// Works in stages, each relying on the last: counts are bounded before sizes are computed, the
// total size is confirmed before arrays are read, and indices are range-checked before the
// geometry pass follows them.
bool ValidateMeshTile(std::span<const std::uint8_t> tile, const dtNavMeshParams& params, std::string& error) {
  if (tile.size() < sizeof(dtMeshHeader)) return Fail(error, "navigation tile is truncated (header)");
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Fail(error, "navigation tile has a bad header");
  const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The upper limit also keeps the size products below from overflowing.
  for (int c : counts)
    if (c < 0 || c > (1 << 20)) return Fail(error, "navigation tile has bad counts");
  // Polygons store vertex indices in 16 bits, which limits the vertex count.
  if (h.polyCount < 1 || h.polyCount > params.maxPolys || h.vertCount > 0xffff)
    return Fail(error, "navigation tile has bad polygon counts");
  // Off-mesh links are never baked; refusing them keeps their indices out of Detour.
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return Fail(error, "navigation tile has off-mesh links");
  if (h.detailMeshCount != h.polyCount) return Fail(error, "navigation tile has no detail mesh per polygon");
  if (!InWorld(h.bmin, 3) || !InWorld(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableClimb) ||
      !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius))
    return Fail(error, "navigation tile has bad bounds");

  // These follow the order in which Detour lays out a tile: header, vertices, polygons, links,
  // detail meshes, detail vertices, detail triangles, bounding tree. The exact total is what keeps
  // every later pointer step inside the tile.
  const std::size_t headerSize = dtAlign4(sizeof(dtMeshHeader));
  const std::size_t vertsSize = dtAlign4(sizeof(float) * 3 * h.vertCount);
  const std::size_t polysSize = dtAlign4(sizeof(dtPoly) * h.polyCount);
  const std::size_t linksSize = dtAlign4(sizeof(dtLink) * h.maxLinkCount);
  const std::size_t detailMeshesSize = dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount);
  const std::size_t detailVertsSize = dtAlign4(sizeof(float) * 3 * h.detailVertCount);
  const std::size_t detailTrisSize = dtAlign4(4 * h.detailTriCount);
  const std::size_t bvSize = dtAlign4(sizeof(dtBVNode) * h.bvNodeCount);
  const std::size_t total =
      headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize + detailTrisSize + bvSize;
  if (tile.size() != total) return Fail(error, "navigation tile is truncated or has a wrong size");

  const std::uint8_t* p = tile.data() + headerSize;
  // The arrays are copied into typed vectors because the tile's bytes may not be aligned for
  // direct access.
  std::vector<float> verts(std::size_t(h.vertCount) * 3);
  CopyOut(verts, p);
  if (!InWorld(verts.data(), int(verts.size()))) return Fail(error, "navigation tile has bad vertices");
  p += vertsSize;
  std::vector<dtPoly> polys(h.polyCount);
  CopyOut(polys, p);
  // The link section is skipped unchecked: it is reserved space that Detour fills when the tile is
  // added.
  p += polysSize + linksSize;
  std::vector<dtPolyDetail> details(h.detailMeshCount);
  CopyOut(details, p);
  p += detailMeshesSize;
  std::vector<float> detailVerts(std::size_t(h.detailVertCount) * 3);
  CopyOut(detailVerts, p);
  if (!InWorld(detailVerts.data(), int(detailVerts.size())))
    return Fail(error, "navigation tile has bad detail vertices");
  p += detailVertsSize;
  const std::uint8_t* tris = p;
  p += detailTrisSize;
  std::vector<dtBVNode> nodes(h.bvNodeCount);
  CopyOut(nodes, p);

  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return Fail(error, "navigation tile has a bad polygon");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return Fail(error, "navigation tile has a polygon vertex out of range");
      unsigned short nei = poly.neis[j];
      // Neighbours are stored as index plus one, with 0 for none, so a value equal to polyCount is
      // valid: among 5 polygons, 5 means polys[4]. The flag marks edges that border another tile,
      // whose low bits are not a polygon index.
      if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return Fail(error, "navigation tile has a neighbour out of range");
    }
    const dtPolyDetail& d = details[i];
    // Widening before the addition prevents a large base from wrapping back into range.
    if (std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount))
      return Fail(error, "navigation tile has a detail mesh out of range");
    // Detour's nearest-point search walks the detail triangles' edges and assumes it finds one.
    if (d.triCount == 0) return Fail(error, "navigation tile has a polygon without detail triangles");
    for (int t = 0; t < d.triCount; ++t) {
      const std::uint8_t* tri = tris + 4 * (std::size_t(d.triBase) + t);
      // Indices below the polygon's vertex count name its own corners, and the rest name its
      // detail vertices. With 4 corners and 2 detail vertices, 0 to 5 are valid and 4 is the first
      // detail vertex.
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= poly.vertCount + d.vertCount) return Fail(error, "navigation tile has a detail triangle out of range");
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
        return Fail(error, "navigation tile has a degenerate detail triangle");
    }
  }
  // Walks across the mesh (raycasts, corridors) follow the neighbour links and trust them
  // to describe convex polygons that share whole edges both ways.
  for (int i = 0; i < h.polyCount; ++i) {
    // This needs its own pass because it reads neighbouring polygons, whose indices must all have
    // been checked first.
    const dtPoly& poly = polys[i];
    for (int j = 0; j < poly.vertCount; ++j) {
      const float* a = &verts[3 * poly.verts[j]];
      const float* b = &verts[3 * poly.verts[(j + 1) % poly.vertCount]];
      const float* c = &verts[3 * poly.verts[(j + 2) % poly.vertCount]];
      // Detour's polygons turn clockwise seen from above (+y) in x-z.
      float cross = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
      // The small tolerance admits corners that lie on a straight line or bend slightly through
      // rounding.
      if (cross > 1e-3f) return Fail(error, "navigation tile has a polygon that is not convex");
      unsigned short nei = poly.neis[j];
      if (!nei || (nei & DT_EXT_LINK)) continue;
      const dtPoly& other = polys[nei - 1];
      // Two polygons with the same winding run along a shared edge in opposite directions, so this
      // edge's end must be the other's start. The other side must also name this polygon, again as
      // index plus one.
      bool back = false;
      for (int k = 0; k < other.vertCount && !back; ++k)
        back = other.neis[k] == i + 1 && other.verts[k] == poly.verts[(j + 1) % poly.vertCount] &&
               other.verts[(k + 1) % other.vertCount] == poly.verts[j];
      if (!back) return Fail(error, "navigation tile has a neighbour that does not share its edge back");
    }
  }
  // A non-negative value is a leaf's polygon index; a negative one tells the traversal how many
  // nodes to skip when a box is missed, so it is limited by the node count.
  for (const dtBVNode& n : nodes)
    if (n.i >= h.polyCount || n.i < -h.bvNodeCount) return Fail(error, "navigation tile has a bad bounding tree");
  return true;
}

bool ValidateCacheTile(std::span<const std::uint8_t> tile, const dtTileCacheParams& params, std::string& error) {
  const std::size_t headerSize = dtAlign4(sizeof(dtTileCacheLayerHeader));
  if (tile.size() < headerSize) return Fail(error, "navigation layer is truncated (header)");
  dtTileCacheLayerHeader h;
  std::memcpy(&h, tile.data(), sizeof(h));
  if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return Fail(error, "navigation layer has a bad header");
  if (h.width == 0 || h.height == 0 || h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy || h.maxy >= h.height ||
      h.width > params.width + 64 || h.height > params.height + 64 || !Finite(h.bmin, 3) || !Finite(h.bmax, 3))
    return Fail(error, "navigation layer has bad bounds");
  // After the header come three planes of one byte per cell: heights, areas and connections. A 10
  // by 10 layer therefore needs exactly 300 bytes, which can be tested because StoreCompressor
  // leaves layers unpacked.
  if (tile.size() - headerSize != std::size_t(h.width) * h.height * 3)
    return Fail(error, "navigation layer is truncated or has a wrong size");
  // Detour traces region outlines along the cells' connections and trusts them to close:
  // every connection must lead to a walkable cell in the grid that connects back.
  const int w = h.width, n = h.width * h.height;
  const std::uint8_t* areas = tile.data() + headerSize + n;
  const std::uint8_t* cons = areas + n;
  // The order matches Detour's direction numbering, in which opposite directions are two apart.
  static const int kDx[4] = {-1, 0, 1, 0}, kDy[4] = {0, 1, 0, -1};
  for (int i = 0; i < n; ++i) {
    // The low four bits hold one connection per direction; the upper four are Detour's portal bits
    // and are not examined.
    int links = cons[i] & 0xf;
    if (!links) continue;
    if (areas[i] == DT_TILECACHE_NULL_AREA) return Fail(error, "navigation layer connects an empty cell");
    int x = i % w, y = i / w;
    for (int d = 0; d < 4; ++d) {
      if (!(links & (1 << d))) continue;
      int nx = x + kDx[d], ny = y + kDy[d];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h.height) return Fail(error, "navigation layer connects out of its grid");
      int j = nx + ny * w;
      // (d + 2) & 3 is the way back: direction 3 (0, -1) pairs with direction 1 (0, 1).
      if (areas[j] == DT_TILECACHE_NULL_AREA || !(cons[j] & (1 << ((d + 2) & 3))))
        return Fail(error, "navigation layer has a one-way connection");
    }
  }
  return true;
}

// Copies the layer unchanged, so ValidateCacheTile can inspect its cells directly in the blob.
// Real compression here would require unpacking before that validation.
dtStatus StoreCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                   const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, bufferSize);
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus StoreCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                     const int maxBufferSize, int* bufferSize) {
  // A layer larger than the caller's buffer is refused before anything is written.
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, compressedSize);
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// Detour calls this while building a mesh tile from a cached layer, so the values have to be set
// again on every rebuild.
void WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Turns the tile cache's walkable marker into mesh area 0; other area values pass through.
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    // Detour's standard query filter skips polygons without a matching flag, so leaving this at
    // zero would make the rebuilt tile unusable for paths.
    polyFlags[i] = kWalkableFlag;
  }
}

}  // namespace engine::nav
