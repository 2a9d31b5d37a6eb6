#include <game/road/RoadWall.h>

#include <engine/core/GameObject.h>
#include <engine/render/MeshRenderer.h>

#include <algorithm>

namespace game {

void RoadWall::OnCreated() { _meshRender = GetComponent<engine::MeshRenderer>(); }

void RoadWall::Setup(const engine::MaterialDesc& material) {
  // The wall may be styled before it was ever active (and so before it was created).
  if (!_meshRender) _meshRender = GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* renderer = _meshRender.get();
  if (!renderer) return;
  const size_t slots = std::max<size_t>(1, renderer->materials().size());
  renderer->SetMaterials(std::vector<engine::MaterialDesc>(slots, material));
}

}  // namespace game

using game::RoadWall;
ENGINE_REGISTER_COMPONENT(RoadWall)
