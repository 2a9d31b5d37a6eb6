/*
 * Keeps mesh data on the CPU and uploads it to OpenGL on demand. SetData stores the data, derives
 * bounds and index offsets and marks the mesh dirty without touching GL; MeshGpu::Prepare fills
 * the buffers later. The handles belong to one context generation, so after a context change
 * Prepare makes new ones and uploads again from the CPU copy.
 */
#include <engine/render/Mesh.h>

#include <atomic>

#include "Gl.h"
#include "MeshGpu.h"

namespace engine {
namespace {
std::atomic<uint32_t> g_nextMeshId{1};
}

Mesh::Mesh() : _id(g_nextMeshId++) {}

Mesh::Mesh(MeshData data) : Mesh() { SetData(std::move(data)); }

Mesh::~Mesh() { MeshGpu::Release(*this); }

void Mesh::SetData(MeshData data) {
  _data = std::move(data);
  _bounds = _data.bounds();
  _firstIndex.clear();
  uint32_t first = 0;
  // Submeshes lie back to back in one index buffer, so each starts where the one before it ended:
  // sizes 36, 12 and 6 give starts 0, 36 and 48. These count indices, not bytes.
  for (const auto& s : _data.submeshes) {
    _firstIndex.push_back(first);
    first += static_cast<uint32_t>(s.size());
  }
  _dirty = true;
}

int Mesh::triangleCount(int submesh) const {
  if (submesh < 0 || submesh >= submeshCount()) return 0;
  return static_cast<int>(_data.submeshes[submesh].size() / 3);
}

void MeshGpu::Release(const Mesh& mesh) {
  // Handles are deleted only in the context that made them; in a newer one the same numbers could
  // name other objects.
  if (gl::Valid(mesh._generation)) {
    glDeleteVertexArrays(1, &mesh._vao);
    glDeleteBuffers(1, &mesh._vbo);
    glDeleteBuffers(1, &mesh._ibo);
  }
  mesh._vao = mesh._vbo = mesh._ibo = 0;
  mesh._generation = 0;
}

bool MeshGpu::Prepare(const Mesh& mesh) {
  if (gl::Generation() == 0) return false;
  if (gl::Valid(mesh._generation) && !mesh._dirty) return true;
  if (!gl::Valid(mesh._generation)) {
    // Handles from a context that is gone were freed with it.
    mesh._vao = mesh._vbo = mesh._ibo = 0;
    glGenVertexArrays(1, &mesh._vao);
    glGenBuffers(1, &mesh._vbo);
    glGenBuffers(1, &mesh._ibo);
    mesh._generation = gl::Generation();
  }
  const MeshData& d = mesh._data;
  size_t n = d.vertices.size();
  // Normals and UVs are used only when there is exactly one per vertex; otherwise each vertex gets
  // an up normal or a default UV.
  bool hasNormals = d.normals.size() == n, hasUv = d.uv.size() == n;
  std::vector<float> interleaved;
  interleaved.reserve(n * 8);
  for (size_t i = 0; i < n; ++i) {
    Vector3 p = d.vertices[i];
    Vector3 nn = hasNormals ? d.normals[i] : Vector3::up();
    Vector2 uv = hasUv ? d.uv[i] : Vector2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
  }
  // At 65535 vertices the highest index is 65534 and still fits 16 bits; 65536 vertices switch to
  // 32. IndexOffset reads the same flag, so it must match what the buffer holds.
  mesh._wideIndices = n > 65535;
  size_t indexCount = 0;
  for (const auto& s : d.submeshes) indexCount += s.size();

  // The vertex array records the index buffer binding and the attribute layout, so it is bound
  // before them and unbound last.
  glBindVertexArray(mesh._vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh._vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh._ibo);
  if (mesh._wideIndices) {
    std::vector<uint32_t> all;
    all.reserve(indexCount);
    for (const auto& s : d.submeshes) all.insert(all.end(), s.begin(), s.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * 4), all.data(), GL_STATIC_DRAW);
  } else {
    std::vector<uint16_t> all;
    all.reserve(indexCount);
    for (const auto& s : d.submeshes)
      for (uint32_t i : s) all.push_back(static_cast<uint16_t>(i));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * 2), all.data(), GL_STATIC_DRAW);
  }
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Attributes 3 to 7 advance once per instance instead of once per vertex.
  for (unsigned c = 0; c < 5; ++c) {
    glEnableVertexAttribArray(kInstance + c);
    glVertexAttribDivisor(kInstance + c, 1);
  }
  glBindVertexArray(0);
  mesh._dirty = false;
  return !gl::CheckErrors("mesh upload");
}

}  // namespace engine
