#include <engine/demolition/Fracture.h>

#include "HullPlanes.h"
#include "SeedStream.h"

#include <voro++/voro++.hh>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace engine {

using namespace demolition_detail;

namespace {

constexpr uint32_t kSeedTag = 0x5eed;
// Walls get ids below the container's own faces (-1..-6), so every face of a cell tells
// whether it lies on the intact surface (negative neighbour) or between two pieces.
constexpr int kFirstWallId = -7;

std::string Prefix(std::string_view source) { return "Fracture of '" + std::string(source) + "': "; }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Seeds inside the hull, drawn over its bounds from the settings' own stream; a seed too
// close to an earlier one is drawn again (nearly coincident seeds make slivers).
std::vector<Vector3> DrawSeeds(const Hull& hull, Bounds bounds, const FractureSettings& settings) {
  SeedStream random(settings.seed, kSeedTag);
  const Vector3 lo = bounds.min(), hi = bounds.max();
  const float diagonal = (hi - lo).magnitude();
  const float inset = 1e-3f * diagonal;
  const float spacing = 0.15f * std::cbrt(float(hull.volume) / float(settings.pieceCount));
  std::vector<Vector3> seeds;
  const int attempts = settings.pieceCount * 200;
  for (int i = 0; i < attempts && int(seeds.size()) < settings.pieceCount; ++i) {
    Vector3 p{random.Range(lo.x, hi.x), random.Range(lo.y, hi.y), random.Range(lo.z, hi.z)};
    bool inside = std::all_of(hull.planes.begin(), hull.planes.end(),
                              [&](const Plane& pl) { return Vector3::Dot(pl.normal, p) <= pl.offset - inset; });
    if (!inside) continue;
    bool clear = std::none_of(seeds.begin(), seeds.end(), [&](Vector3 s) { return Vector3::Distance(s, p) < spacing; });
    if (clear) seeds.push_back(p);
  }
  return seeds;
}

Vector3 FaceNormal(const std::vector<Vector3>& v, const std::vector<int>& face) {
  Vector3 n;
  for (size_t i = 0; i < face.size(); ++i) n = n + Vector3::Cross(v[face[i]], v[face[(i + 1) % face.size()]]);
  return n;
}

// Texture coordinates from the face's dominant axis, in the intact mesh's space, so that a
// pattern runs on across the pieces of one break.
Vector2 PlanarUv(Vector3 p, Vector3 n) {
  Vector3 a{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
  if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
  if (a.y >= a.z) return {p.x, p.z};
  return {p.x, p.y};
}

// A cell as a piece: vertices around its centroid, flat faces, hull points without repeats.
FracturePiece MakePiece(voro::voronoicell_neighbor& cell, double x, double y, double z, float weld) {
  std::vector<double> coords;
  std::vector<int> faceVertices, neighbours;
  cell.vertices(x, y, z, coords);
  cell.face_vertices(faceVertices);
  cell.neighbors(neighbours);
  double cx, cy, cz;
  cell.centroid(cx, cy, cz);

  FracturePiece piece;
  piece.volume = float(cell.volume());
  piece.centroid = {float(x + cx), float(y + cy), float(z + cz)};
  std::vector<Vector3> v;
  for (size_t i = 0; i + 2 < coords.size(); i += 3) v.push_back(Vector3{float(coords[i]), float(coords[i + 1]), float(coords[i + 2])});
  for (Vector3 p : v) {
    Vector3 local = p - piece.centroid;
    bool repeat = std::any_of(piece.hull.begin(), piece.hull.end(), [&](Vector3 h) { return Vector3::Distance(h, local) < weld; });
    if (!repeat) piece.hull.push_back(local);
  }

  MeshData& mesh = piece.mesh;
  mesh.submeshes.resize(2);
  std::vector<int> face;
  for (size_t at = 0, f = 0; at < faceVertices.size(); at += faceVertices[at] + 1, ++f) {
    face.assign(faceVertices.begin() + at + 1, faceVertices.begin() + at + 1 + faceVertices[at]);
    Vector3 n = FaceNormal(v, face);
    if (!(n.magnitude() > 1e-10f)) continue;  // a sliver face with no area
    n = n.normalized();
    Vector3 faceCentre;
    for (int i : face) faceCentre = faceCentre + v[i];
    faceCentre = faceCentre / float(face.size());
    if (Vector3::Dot(n, faceCentre - piece.centroid) < 0) n = n * -1.0f;
    auto& indices = mesh.submeshes[f < neighbours.size() && neighbours[f] >= 0 ? kInsideSubmesh : kOutsideSubmesh];
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i : face) {
      mesh.vertices.push_back(v[i] - piece.centroid);
      mesh.normals.push_back(n);
      mesh.uv.push_back(PlanarUv(v[i], n));
    }
    for (uint32_t k = 1; k + 1 < face.size(); ++k) {
      uint32_t a = first, b = first + k, c = first + k + 1;
      // Front faces wind so that Cross(b - a, c - a) points out, as every engine mesh does.
      Vector3 cross = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
      if (Vector3::Dot(cross, n) < 0) std::swap(b, c);
      indices.insert(indices.end(), {a, b, c});
    }
  }
  return piece;
}

}  // namespace

std::string CheckFracturable(const MeshData* mesh, std::string_view source, FractureStatus* status) {
  auto fail = [&](FractureStatus s, const std::string& why) {
    if (status) *status = s;
    return Prefix(source) + why;
  };
  if (!mesh || mesh->vertices.empty()) return fail(FractureStatus::MissingMesh, "no mesh to fracture");
  for (Vector3 v : mesh->vertices) {
    if (!Finite(v)) return fail(FractureStatus::Degenerate, "the mesh has NaN or infinite vertices");
  }
  if (mesh->vertices.size() < 4) return fail(FractureStatus::Degenerate, "the mesh has fewer than 4 points");
  Vector3 size = mesh->bounds().size();
  if (!(size.x > 0) || !(size.y > 0) || !(size.z > 0)) return fail(FractureStatus::Degenerate, "the mesh is flat (no volume)");
  if (status) *status = FractureStatus::Ok;
  return {};
}

FractureResult FractureMesh(const MeshData* mesh, const FractureSettings& settings, std::string_view source) {
  FractureResult result;
  if (std::string error = CheckFracturable(mesh, source, &result.status); !error.empty()) {
    result.error = std::move(error);
    return result;
  }
  result.bounds = mesh->bounds();
  const Hull hull = ComputeHull(mesh->vertices);
  const Vector3 size = result.bounds.size();
  const double boxVolume = double(size.x) * size.y * size.z;
  // Points on one plane come back from the hull computer as a sliver, not as nothing.
  if (hull.planes.size() < 4 || !(hull.volume > 1e-3 * boxVolume) || !(hull.volume > 1e-12)) {
    result.status = FractureStatus::Degenerate;
    result.error = Prefix(source) + "the mesh's points lie (nearly) on one plane: no volume to break";
    return result;
  }
  result.intactVolume = float(hull.volume);
  FractureSettings wanted = settings;
  wanted.pieceCount = std::clamp(settings.pieceCount, 1, FractureSettings::kMaxPieces);

  try {
    std::vector<Vector3> seeds = DrawSeeds(hull, result.bounds, wanted);
    if (seeds.empty()) {
      result.status = FractureStatus::Failed;
      result.error = Prefix(source) + "no seed point fits inside the mesh";
      return result;
    }
    // The container is the bounds, a little larger so that no hull plane coincides with it.
    const Vector3 pad = size * 1e-3f;
    const Vector3 lo = result.bounds.min() - pad, hi = result.bounds.max() + pad;
    const int blocks = std::max(1, int(std::cbrt(double(seeds.size()) / 5.0)));
    voro::container cells(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z, blocks, blocks, blocks, false, false, false, 8);
    std::vector<std::unique_ptr<voro::wall_plane>> walls;
    for (size_t i = 0; i < hull.planes.size(); ++i) {
      const Plane& p = hull.planes[i];
      walls.push_back(std::make_unique<voro::wall_plane>(p.normal.x, p.normal.y, p.normal.z, p.offset, kFirstWallId - int(i)));
      cells.add_wall(*walls.back());
    }
    for (size_t i = 0; i < seeds.size(); ++i) cells.put(int(i), seeds[i].x, seeds[i].y, seeds[i].z);

    std::vector<std::pair<int, FracturePiece>> made;
    voro::voronoicell_neighbor cell;
    voro::c_loop_all loop(cells);
    const float weld = 1e-5f * size.magnitude();
    if (loop.start()) do {
        if (!cells.compute_cell(cell, loop)) continue;  // cut away entirely by the walls
        double x, y, z;
        loop.pos(x, y, z);
        FracturePiece piece = MakePiece(cell, x, y, z, weld);
        if (piece.hull.size() >= 4 && piece.volume > 0) made.emplace_back(loop.pid(), std::move(piece));
      } while (loop.inc());
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, piece] : made) result.pieces.push_back(std::move(piece));
  } catch (const std::exception& e) {
    result.pieces.clear();
    result.status = FractureStatus::Failed;
    result.error = Prefix(source) + e.what();
    return result;
  }
  if (result.pieces.empty()) {
    result.status = FractureStatus::Failed;
    result.error = Prefix(source) + "the Voronoi cells came out empty";
    return result;
  }
  result.status = FractureStatus::Ok;
  return result;
}

}  // namespace engine
