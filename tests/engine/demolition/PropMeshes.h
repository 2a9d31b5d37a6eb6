#pragma once
// Intact meshes like the props that break: a box building, a cylinder (a lamp post, a tank),
// an L-shaped building (concave), and the unusable ones the loader must refuse.
#include <engine/math/MeshData.h>

#include <cmath>

namespace demolition_test {

using namespace engine;

inline MeshData BoxMesh(Vector3 size, Vector3 centre = {}) {
  MeshData m;
  m.submeshes.resize(1);
  Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back(centre + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Six quads; winding does not matter to the fracture, only the points and triangles.
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& q : quads) m.submeshes[0].insert(m.submeshes[0].end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  return m;
}

inline MeshData CylinderMesh(float radius, float height, int segments) {
  MeshData m;
  m.submeshes.resize(1);
  for (int i = 0; i < segments; ++i) {
    float a = 6.2831853f * i / segments;
    m.vertices.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    m.vertices.push_back({radius * std::cos(a), height, radius * std::sin(a)});
  }
  for (uint32_t i = 0; i < uint32_t(segments); ++i) {
    uint32_t j = (i + 1) % segments;
    m.submeshes[0].insert(m.submeshes[0].end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
  }
  return m;
}

/// Two boxes in an L: 4 x 3 x 2 and 2 x 3 x 2 beside it; its hull is what gets fractured.
inline MeshData LShapeMesh() {
  MeshData a = BoxMesh({4, 3, 2}, {0, 1.5f, 0});
  MeshData b = BoxMesh({2, 3, 2}, {1, 1.5f, 2});
  uint32_t offset = uint32_t(a.vertices.size());
  a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
  for (uint32_t i : b.submeshes[0]) a.submeshes[0].push_back(i + offset);
  return a;
}

}  // namespace demolition_test
