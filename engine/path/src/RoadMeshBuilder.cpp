/*
 * Turns a path into a slab-shaped road mesh. Rebuild samples the path, lays a ring of eight
 * vertices at each sample and joins consecutive rings with triangles. The surface goes into one
 * submesh; the underside, the sides and the end walls of an open road go into the other. Settings
 * are validated as they come in, so Rebuild can divide by the width. The returned mesh is the
 * builder's own and is overwritten by the next Rebuild.
 */
#include <engine/path/RoadMeshBuilder.h>
#include <engine/platform/Log.h>

#include <cmath>
#include <string>

namespace engine {

namespace {

// Each cross-section has its own vertices per face, so that the slab's edges stay hard
// under flat shading: surface left/right, underside left/right, left side top/bottom,
// right side top/bottom.
constexpr uint32_t kRingSize = 8;
// Offsets within one ring. They must match the order of the add calls in Rebuild, since the
// triangles are indexed through them.
enum Ring : uint32_t { TopL, TopR, BottomL, BottomR, LeftTop, LeftBottom, RightTop, RightBottom };

RoadMeshSettings Validated(RoadMeshSettings s) {
  // Settings arrive from scene files; a bad value must still leave a usable road.
  RoadMeshSettings defaults;
  // The negated test also catches NaN. Width must be above zero because texture coordinates are
  // divided by it, while a thickness of zero is accepted below.
  if (!(s.roadWidth > 0.0f) || !std::isfinite(s.roadWidth)) {
    Log::Error("RoadMeshBuilder: road width " + std::to_string(s.roadWidth) + " is not positive; using " +
               std::to_string(defaults.roadWidth));
    s.roadWidth = defaults.roadWidth;
  }
  if (!(s.thickness >= 0.0f) || !std::isfinite(s.thickness)) {
    Log::Error("RoadMeshBuilder: thickness " + std::to_string(s.thickness) + " is negative; using " +
               std::to_string(defaults.thickness));
    s.thickness = defaults.thickness;
  }
  if (!std::isfinite(s.textureTiling)) s.textureTiling = defaults.textureTiling;
  return s;
}

}  // namespace

RoadMeshBuilder::RoadMeshBuilder(const RoadMeshSettings& settings) : _settings(Validated(settings)) {
  // Gives the mesh both submeshes before the first Rebuild, so they can be indexed while still
  // empty.
  _mesh.submeshes.resize(2);
}

void RoadMeshBuilder::SetSettings(const RoadMeshSettings& settings) { _settings = Validated(settings); }

void RoadMeshBuilder::SetPath(const BezierPath& path) { _path = path; }

const MeshData& RoadMeshBuilder::Rebuild(const BezierPath& path) {
  SetPath(path);
  return Rebuild();
}

const MeshData& RoadMeshBuilder::Rebuild() {
  VertexPathSettings sampling;
  sampling.spacing = _settings.spacing;
  // A level surface is one whose right stays horizontal: the up-seeking frame without banking.
  sampling.normalMode = _settings.flattenSurface ? NormalMode::Up : _settings.normalMode;
  sampling.flat = _settings.flattenSurface;
  _samples.Build(_path, sampling);

  _mesh.Clear();
  _mesh.submeshes.resize(2);
  auto& top = _mesh.submeshes[kRoadSubmesh];
  auto& under = _mesh.submeshes[kUndersideSubmesh];

  // At least 2, because VertexPath::Build yields two samples even for a path without length; rings
  // - 1 below therefore cannot wrap around.
  const uint32_t rings = static_cast<uint32_t>(_samples.NumPoints());
  const bool caps = !_samples.IsClosed();
  // An open road of 3 rings has 3 * 8 + 8 = 32 vertices, 2 * 6 = 12 surface indices and 2 * 18 +
  // 12 = 48 others.
  const size_t vertexCount = size_t{rings} * kRingSize + (caps ? 8 : 0);
  _mesh.vertices.reserve(vertexCount);
  _mesh.normals.reserve(vertexCount);
  _mesh.uv.reserve(vertexCount);
  top.reserve(size_t{rings - 1} * 6);
  under.reserve(size_t{rings - 1} * 18 + (caps ? 12 : 0));

  const float halfWidth = _settings.roadWidth * 0.5f;
  const float depth = _settings.thickness;
  // Gives the sides the same texture scale across as the surface: 0.5 thick on a road 4 wide
  // covers 0.125 of the texture.
  const float sideU = depth / _settings.roadWidth;
  // Vertices, normals and texture coordinates are parallel arrays, so they grow only together.
  auto add = [&](Vector3 position, Vector3 normal, Vector2 uv) {
    _mesh.vertices.push_back(position);
    _mesh.normals.push_back(normal);
    _mesh.uv.push_back(uv);
  };

  for (uint32_t i = 0; i < rings; ++i) {
    Vector3 p = _samples.GetPoint(static_cast<int>(i));
    Vector3 up = _samples.GetNormal(static_cast<int>(i));
    // Already of unit length, as the normal and tangent are perpendicular unit vectors.
    Vector3 right = Vector3::Cross(up, _samples.GetTangent(static_cast<int>(i)));
    // With a tiling of 1 the texture repeats once per road width of travel: 8 m along a road 4 m
    // wide gives v = 2.
    float v = _samples.GetDistance(static_cast<int>(i)) * _settings.textureTiling / _settings.roadWidth;
    Vector3 left = p - right * halfWidth, rightEdge = p + right * halfWidth;
    Vector3 below = up * depth;
    add(left, up, {0, v});
    add(rightEdge, up, {1, v});
    add(left - below, -up, {0, v});
    add(rightEdge - below, -up, {1, v});
    add(left, -right, {0, v});
    add(left - below, -right, {sideU, v});
    add(rightEdge, right, {0, v});
    add(rightEdge - below, right, {sideU, v});
  }

  // Clockwise seen from outside the slab.
  for (uint32_t i = 0; i + 1 < rings; ++i) {
    // A closed path's last sample lies on its first, so joining neighbours closes the loop without
    // an extra step back to ring 0.
    uint32_t a = i * kRingSize, b = a + kRingSize;
    top.insert(top.end(), {a + TopL, b + TopL, b + TopR, a + TopL, b + TopR, a + TopR});
    under.insert(under.end(), {a + BottomL, b + BottomR, b + BottomL, a + BottomL, a + BottomR, b + BottomR});
    under.insert(under.end(), {a + LeftTop, b + LeftBottom, b + LeftTop, a + LeftTop, a + LeftBottom, b + LeftBottom});
    under.insert(under.end(),
                 {a + RightTop, b + RightTop, b + RightBottom, a + RightTop, b + RightBottom, a + RightBottom});
  }

  if (caps) {
    // An open road ends in two walls facing back and forward along the path.
    for (int end = 0; end < 2; ++end) {
      uint32_t ring = end == 0 ? 0 : (rings - 1) * kRingSize;
      Vector3 facing = _samples.GetTangent(end == 0 ? 0 : static_cast<int>(rings - 1)) * (end == 0 ? -1.0f : 1.0f);
      uint32_t c = static_cast<uint32_t>(_mesh.vertices.size());
      // The wall repeats the ring's corners because it needs its own normal. Taking the position
      // by value matters here, as add appends to the very array it is read from.
      add(_mesh.vertices[ring + TopL], facing, {0, 0});
      add(_mesh.vertices[ring + TopR], facing, {1, 0});
      add(_mesh.vertices[ring + BottomL], facing, {0, sideU});
      add(_mesh.vertices[ring + BottomR], facing, {1, sideU});
      if (end == 0) {
        // The two walls face opposite ways, so their triangles run in opposite order.
        under.insert(under.end(), {c + 0, c + 1, c + 3, c + 0, c + 3, c + 2});
      } else {
        under.insert(under.end(), {c + 0, c + 3, c + 1, c + 0, c + 2, c + 3});
      }
    }
  }
  return _mesh;
}

}  // namespace engine
