#pragma once
// The GL side of Mesh: lazy upload into the live context and the handles a draw needs.
#include <engine/render/Mesh.h>

namespace engine {

class MeshGpu {
 public:
  static constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kInstance = 3;  // instance: 3..6 the matrix, 7 the colour

  /// Uploads if the mesh changed or belongs to an older context; false without GL.
  static bool Prepare(const Mesh& mesh);
  static unsigned Vao(const Mesh& mesh) { return mesh._vao; }
  static bool WideIndices(const Mesh& mesh) { return mesh._wideIndices; }
  /// Byte offset of a submesh's first index in the index buffer.
  static size_t IndexOffset(const Mesh& mesh, int submesh) {
    return mesh._firstIndex[submesh] * (mesh._wideIndices ? 4u : 2u);
  }
  static void Release(const Mesh& mesh);
};

}  // namespace engine
