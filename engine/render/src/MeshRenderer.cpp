/*
 * Connects an object to the mesh and materials it is drawn with, and resolves both lazily. Setters
 * record the source and clear flags; the getters do the work on the next use. A mesh set from code
 * comes first, then the asset, then the primitive shape. The number of material slots depends on
 * the mesh, so a mesh change clears the material flag too. _own marks slots that hold a private
 * material copy, which resolving leaves alone.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/Log.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshAsset.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSystem.h>

#include <algorithm>

#include "WorldBounds.h"

namespace engine {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Fields(FieldVisitor& f) {
  // A mesh set from code is not looked up again after a visit, since the visited fields are not
  // its source.
  f("_shape", _shape)("_meshAsset", _meshAsset)("_materials", _materials);
  // Whatever the visitor changed is picked up on the next use.
  if (!_runtimeMesh) _meshResolved = false;
  _materialsResolved = false;
}

void MeshRenderer::OnEnabled() {
  if (!_shape.badKind.empty() && !_reportedBadShape) {
    Log::Error("MeshRenderer on '" + gameObject()->path() + "': _shape has an unknown kind '" + _shape.badKind +
               "' (box, roundedBox, sphere, capsule, cylinder, cone or plane)");
    _reportedBadShape = true;
  }
  // Remembered so that OnDisabled removes the renderer from the same system it was added to.
  _system = &RenderSystem::Get();
  _system->Add(this);
}

void MeshRenderer::OnDisabled() {
  if (_system) _system->Remove(this);
}

void MeshRenderer::SetShape(const MeshShape& shape) {
  _shape = shape;
  _runtimeMesh = false;
  _meshResolved = false;
  _materialsResolved = false;
}

void MeshRenderer::SetMeshAsset(MeshAsset* asset) {
  _meshAsset.Set(asset, asset ? asset->assetPath() : std::string());
  _runtimeMesh = false;
  _meshResolved = false;
  _materialsResolved = false;
}

// A use count of 1 means nobody else holds the mesh. One that is still shared is replaced instead
// of refilled, since new data would show up for its other holders too.
void MeshRenderer::SetMeshData(MeshData data) {
  // Rebuilding in place keeps the mesh's id, so its batch survives a road rebuild.
  if (_runtimeMesh && _mesh && _mesh.use_count() == 1) _mesh->SetData(std::move(data));
  else _mesh = std::make_shared<Mesh>(std::move(data));
  _runtimeMesh = true;
  _meshResolved = true;
  _materialsResolved = false;
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  _runtimeMesh = true;
  _meshResolved = true;
  _materialsResolved = false;
}

const Mesh* MeshRenderer::mesh() {
  if (!_meshResolved) ResolveMesh();
  return _mesh.get();
}

void MeshRenderer::ResolveMesh() {
  // Set before the outcome is known, so a lookup that finds nothing leaves a null mesh and is not
  // repeated on each call.
  _meshResolved = true;
  _mesh.reset();
  // An asset that is set decides the result even when invalid: the mesh stays null and _shape is
  // not used in its place.
  if (_meshAsset) {
    if (_meshAsset->valid()) _mesh = _meshAsset->mesh();
    return;
  }
  if (_shape.kind == PrimitiveKind::None || !_shape.badKind.empty()) return;
  _mesh = (_system ? *_system : RenderSystem::Get()).SharedMesh(_shape);
}

// Unlike SetMaterial, which gives up the private copy of one slot, this discards those of all
// slots.
void MeshRenderer::SetMaterials(std::vector<MaterialDesc> materials) {
  _materials = std::move(materials);
  DropMaterials();
}

void MeshRenderer::SetMaterial(int slot, const MaterialDesc& material) {
  if (slot < 0) return;
  // New slots repeat the last material, as ResolveMaterials does for slots without a description.
  // With [A, B], setting slot 3 to C gives [A, B, B, C].
  if (static_cast<int>(_materials.size()) <= slot)
    _materials.resize(slot + 1, _materials.empty() ? MaterialDesc{} : _materials.back());
  _materials[slot] = material;
  if (slot < static_cast<int>(_own.size())) _own[slot] = false;
  _materialsResolved = false;
}

void MeshRenderer::DropMaterials() {
  _resolved.clear();
  _own.clear();
  _materialsResolved = false;
}

void MeshRenderer::ResolveMaterials() {
  if (!_meshResolved) ResolveMesh();
  // There is at least one slot and at least one per submesh: 2 descriptions on a mesh with 4
  // submeshes make 4 slots, and slots 2 and 3 reuse description 1.
  int slots = std::max<int>(1, static_cast<int>(_materials.size()));
  if (_mesh) slots = std::max(slots, _mesh->submeshCount());
  _resolved.resize(slots);
  _own.resize(slots, false);
  RenderSystem& system = _system ? *_system : RenderSystem::Get();
  static const MaterialDesc kDefault;
  for (int i = 0; i < slots; ++i) {
    if (_own[i] && _resolved[i]) continue;
    const MaterialDesc& desc = _materials.empty() ? kDefault
                                                  : _materials[std::min<size_t>(i, _materials.size() - 1)];
    _resolved[i] = system.SharedMaterial(desc);
    _own[i] = false;
  }
  _materialsResolved = true;
}

const Material* MeshRenderer::sharedMaterial(int slot) {
  if (!_materialsResolved) ResolveMaterials();
  if (slot < 0 || slot >= static_cast<int>(_resolved.size())) return nullptr;
  return _resolved[slot].get();
}

// The first call for a slot swaps the shared material for a private copy, so edits do not reach
// other renderers. The copy has its own id, so code that only reads should use sharedMaterial.
Material* MeshRenderer::material(int slot) {
  if (!_materialsResolved) ResolveMaterials();
  if (slot < 0 || slot >= static_cast<int>(_resolved.size())) return nullptr;
  if (!_own[slot]) {
    _resolved[slot] = std::make_shared<Material>(*_resolved[slot]);  // a copy is a new identity
    _own[slot] = true;
  }
  return _resolved[slot].get();
}

Bounds MeshRenderer::bounds() {
  const Mesh* m = mesh();
  // Without vertices the result is a zero-size box at the object's position.
  if (!m || m->vertexCount() == 0) return Bounds(transform()->position(), Vector3::zero());
  return detail::TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine

using engine::MeshRenderer;
ENGINE_REGISTER_COMPONENT(MeshRenderer)
