#pragma once
// What a navigation mesh is baked from: triangles in world space and the Recast settings.
#include <engine/math/Vector.h>

#include <cstdint>
#include <vector>

namespace engine {

struct NavBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentRadius = 0.3f;
  float agentHeight = 1.2f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlopeDegrees = 45.0f;
  float regionMinSize = 8;
  float regionMergeSize = 20;
  float edgeMaxLength = 12;
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  float detailSampleDistance = 6;
  float detailSampleMaxError = 1;
  /// Cells per tile side; 0 bakes the whole scene as one tile (small scenes).
  int tileSize = 0;
  /// Bakes layers into a tile cache so that obstacles can carve the mesh at run time.
  /// Needs tileSize > 0.
  bool carvable = false;
  /// Obstacles the tile cache holds at once.
  int maxObstacles = 128;
};

/// Triangle soup, counter-clockwise seen from above for walkable faces.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each

  /// An axis-aligned box around `center` with full edge lengths `size`.
  void AddBox(Vector3 center, Vector3 size);
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  bool empty() const { return triangles.empty(); }
};

}  // namespace engine
