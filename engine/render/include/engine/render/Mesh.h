#pragma once
// Geometry on the GPU: one vertex buffer, one index buffer holding every submesh, one VAO.
#include <engine/math/Bounds.h>
#include <engine/math/MeshData.h>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(MeshData data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Replaces the geometry (road rebuilds, generated props); the GPU copy follows on its next draw.
  void SetData(MeshData data);
  const MeshData& data() const { return _data; }
  const Bounds& bounds() const { return _bounds; }
  int vertexCount() const { return static_cast<int>(_data.vertices.size()); }
  int submeshCount() const { return static_cast<int>(_data.submeshes.size()); }
  int triangleCount(int submesh) const;
  /// Small, unique, creation-ordered: batches sort by it so draw order does not depend on addresses.
  uint32_t id() const { return _id; }

 private:
  friend class MeshGpu;

  MeshData _data;
  Bounds _bounds;
  uint32_t _id;
  // GPU side, owned by MeshGpu (src). `_generation` names the GL context the handles belong to.
  // Uploaded lazily by a draw, hence mutable: drawing a const mesh refreshes its GPU copy.
  mutable uint32_t _generation = 0;
  mutable bool _dirty = true;
  mutable unsigned _vao = 0, _vbo = 0, _ibo = 0;
  mutable bool _wideIndices = false;
  std::vector<uint32_t> _firstIndex;  // offset of each submesh in the shared index buffer
};

}  // namespace engine
