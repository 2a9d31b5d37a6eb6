#pragma once
// Draws a mesh with one material per submesh at its object's transform. The mesh is a
// generated shape, a MeshAsset, or geometry given at run time; materials come from their
// descriptions and are shared between renderers that describe the same look, so a street
// of equal houses is one draw call.
//
//   {"type": "MeshRenderer", "fields": {"_shape": {"kind": "box", "size": [1, 2, 1]},
//    "_materials": [{"color": [1, 0.4, 0.2, 1], "shading": "flat"}]}}
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/render/MaterialDesc.h>
#include <engine/render/MeshShape.h>
#include <engine/render/fwd.h>

#include <memory>
#include <vector>

namespace engine {

class MeshAsset;
class RenderSystem;

class MeshRenderer final : public Component {
  ENGINE_TYPE(MeshRenderer)
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  const MeshShape& shape() const { return _shape; }
  /// Generates this shape (used while no mesh asset or run-time mesh is set).
  void SetShape(const MeshShape& shape);
  MeshAsset* meshAsset() const { return _meshAsset.get(); }
  void SetMeshAsset(MeshAsset* asset);
  /// Geometry made at run time (road pieces, generated props); this renderer's own mesh.
  void SetMeshData(MeshData data);
  /// Draws `mesh`, which other renderers may share (one batch for all of them).
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  /// The mesh drawn, resolved on first use; null when there is nothing to draw.
  const Mesh* mesh();

  const std::vector<MaterialDesc>& materials() const { return _materials; }
  void SetMaterials(std::vector<MaterialDesc> materials);
  void SetMaterial(int slot, const MaterialDesc& material);
  /// The material a slot draws with (slots beyond the list use the last entry, or plain white).
  const Material* sharedMaterial(int slot = 0);
  /// This renderer's own copy of a slot, for tints and fades; the renderer leaves the shared
  /// batch until SetMaterial or SetMaterials gives it a shared look again.
  Material* material(int slot = 0);

  /// World-space box around the drawn mesh (empty at the object's position without a mesh).
  Bounds bounds();

 private:
  friend class RenderSystem;
  void ResolveMesh();
  void ResolveMaterials();
  void DropMaterials();

  MeshShape _shape;
  AssetRef<MeshAsset> _meshAsset;
  std::vector<MaterialDesc> _materials;

  std::shared_ptr<Mesh> _mesh;
  bool _runtimeMesh = false;
  bool _meshResolved = false;
  bool _reportedBadShape = false;
  // One per drawn submesh; shared through the render system's cache unless `_own` says otherwise.
  std::vector<std::shared_ptr<Material>> _resolved;
  std::vector<bool> _own;
  bool _materialsResolved = false;
  RenderSystem* _system = nullptr;
  int _systemIndex = -1;
};

}  // namespace engine
