#pragma once
// Breaks a mesh's volume into convex pieces: a Voronoi fracture of its convex hull, seeded
// deterministically. Each piece comes with the corner points of its collider and a
// flat-shaded render mesh whose faces opened by the break sit in their own submesh, so they
// can take another material. Props are boxes, cylinders and simple buildings: a concave mesh
// is fractured as its convex hull.
#include <engine/math/Bounds.h>
#include <engine/math/MeshData.h>
#include <engine/math/Vector.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Submeshes of a piece's render mesh: the intact object's surface, and the break's faces.
inline constexpr int kOutsideSubmesh = 0;
inline constexpr int kInsideSubmesh = 1;

struct FractureSettings {
  int pieceCount = 30;  ///< pieces wanted, 1..kMaxPieces; a thin volume may give fewer
  uint32_t seed = 1;    ///< the same mesh, count and seed give the same pieces everywhere
  static constexpr int kMaxPieces = 512;
};

struct FracturePiece {
  MeshData mesh;              ///< flat-shaded, around `centroid`; kOutsideSubmesh, kInsideSubmesh
  std::vector<Vector3> hull;  ///< the collider's corner points (already a convex hull), around `centroid`
  Vector3 centroid;           ///< centre of mass, in the intact mesh's space
  float volume = 0;           ///< m³ at scale 1
};

enum class FractureStatus : uint8_t {
  Ok,
  MissingMesh,  ///< no mesh, or one without vertices
  Degenerate,   ///< NaN or infinite vertices, fewer than 4 points off one plane, no volume
  Failed,       ///< the fracture itself went wrong
};

struct FractureResult {
  FractureStatus status = FractureStatus::Failed;
  std::string error;                  ///< names the source; empty when ok
  std::vector<FracturePiece> pieces;  ///< in seed order
  float intactVolume = 0;             ///< m³ of the convex hull that was fractured
  Bounds bounds;                      ///< of the mesh's vertices
  bool ok() const { return status == FractureStatus::Ok; }
};

/// Fractures the convex hull of `mesh`. `source` (a template's name) is named in errors.
/// Pure and thread-safe: meant for a background task.
FractureResult FractureMesh(const MeshData* mesh, const FractureSettings& settings, std::string_view source);

/// The checks FractureMesh starts with, cheap enough for the main thread: empty when the
/// mesh can be fractured, else the error (naming `source`).
std::string CheckFracturable(const MeshData* mesh, std::string_view source, FractureStatus* status = nullptr);

}  // namespace engine
