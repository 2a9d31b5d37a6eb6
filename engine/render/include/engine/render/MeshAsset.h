#pragma once
// A mesh kept in a content file: rigid parts made of primitives ("a house is three boxes
// and a cone"), explicit triangles, or both. Parts land in the submesh they name, so one
// asset can carry several material slots.
//
//   {"kind": "asset", "type": "MeshAsset", "fields": {"_parts": [
//     {"shape": {"kind": "box", "size": [2, 3, 2]}, "position": [0, 1.5, 0]},
//     {"shape": {"kind": "cone", "radius": 1.6, "height": 1.2}, "position": [0, 3.6, 0], "submesh": 1}]}}
#include <engine/core/Assets.h>
#include <engine/render/MeshShape.h>
#include <engine/render/fwd.h>

#include <memory>
#include <vector>

namespace engine {

class MeshAsset final : public DataAsset {
  ENGINE_TYPE(MeshAsset)
 public:
  struct Part {
    MeshShape shape;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int submesh = 0;
    void Fields(FieldVisitor& f);
  };

  MeshAsset();
  ~MeshAsset() override;
  void Fields(FieldVisitor& f) override;
  /// Checks the triangles; a bad asset logs one error naming its file and draws nothing.
  void OnLoaded() override;

  /// Built on first use and shared by every renderer of this asset.
  const std::shared_ptr<Mesh>& mesh();
  /// The combined geometry (parts first, then the explicit triangles).
  MeshData BuildData() const;
  bool valid() const { return _valid; }

 private:
  std::vector<Part> _parts;
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;  ///< One per vertex, or none to have them computed.
  std::vector<Vector2> _uv;       ///< One per vertex, or none.
  std::vector<std::vector<int>> _submeshes;
  bool _valid = true;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
