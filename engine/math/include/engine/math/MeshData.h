#pragma once
// Plain triangle mesh data shared by mesh builders, renderers and mesh colliders.
#include <engine/math/Bounds.h>
#include <engine/math/Vector.h>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  /// One index list per material slot (triangles, clockwise seen from the front).
  std::vector<std::vector<uint32_t>> submeshes;

  void Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    for (auto& s : submeshes) s.clear();
  }
  Bounds bounds() const {
    if (vertices.empty()) return {};
    Bounds b(vertices[0], {});
    for (auto& v : vertices) b.Encapsulate(v);
    return b;
  }
};

}  // namespace engine
