#pragma once
// Builds a road slab along a Bezier path, in the path's local space, for the renderer and
// the mesh collider alike. Submesh 0 is the driving surface, submesh 1 the underside,
// the sides and, on an open path, the end caps: one material slot each.
#include <engine/math/MeshData.h>
#include <engine/path/BezierPath.h>
#include <engine/path/VertexPath.h>

namespace engine {

struct RoadMeshSettings {
  /// Full width of the road, metres (typical 2-8).
  float roadWidth = 4.0f;
  /// Depth of the slab below the surface, metres (typical 0.1-0.5).
  float thickness = 0.15f;
  /// Keep the surface level across, ignoring the path's banking.
  bool flattenSurface = false;
  /// Texture repeats along the road per road width (1 keeps the texture's aspect).
  float textureTiling = 1.0f;
  /// Distance between cross-sections, metres (typical 0.25-1): coarser than a
  /// follower's path, since the mesh is drawn and collided with every frame.
  float spacing = 0.5f;
  NormalMode normalMode = NormalMode::Up;
};

class RoadMeshBuilder {
 public:
  static constexpr int kRoadSubmesh = 0;
  static constexpr int kUndersideSubmesh = 1;

  explicit RoadMeshBuilder(const RoadMeshSettings& settings = {});

  const RoadMeshSettings& Settings() const { return _settings; }
  void SetSettings(const RoadMeshSettings& settings);
  /// Full road width, metres: what a follower may use to bound its sideways shift.
  float RoadWidth() const { return _settings.roadWidth; }
  /// Keeps a copy of the path; the mesh changes only on the next Rebuild.
  void SetPath(const BezierPath& path);
  const BezierPath& Path() const { return _path; }

  /// Regenerates the mesh from the stored path and settings, reusing its storage.
  const MeshData& Rebuild();
  const MeshData& Rebuild(const BezierPath& path);
  const MeshData& Mesh() const { return _mesh; }

 private:
  RoadMeshSettings _settings;
  BezierPath _path;
  VertexPath _samples;
  MeshData _mesh;
};

}  // namespace engine
