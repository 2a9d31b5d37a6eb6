/*
 * Shows the generated road mesh through the mesh renderer on the same object. Both components are
 * looked up once, on creation, and the mesh is shown straight away; after that each MeshRebuilt
 * event shows it again while the view is enabled.
 */
#include <game/road/RoadMeshView.h>

#include <engine/core/GameObject.h>
#include <engine/path/RoadMeshCreator.h>
#include <engine/render/MeshRenderer.h>

namespace game {

void RoadMeshView::OnCreated() {
  _roadMeshCreator = GetComponent<engine::RoadMeshCreator>();
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  Show();
}

void RoadMeshView::OnEnabled() {
  if (engine::RoadMeshCreator* mesh = _roadMeshCreator.get()) mesh->MeshRebuilt.Subscribe(this, &RoadMeshView::Show);
}

void RoadMeshView::OnDisabled() {
  if (engine::RoadMeshCreator* mesh = _roadMeshCreator.get()) mesh->MeshRebuilt.Unsubscribe(this, &RoadMeshView::Show);
}

// Either component may be missing, in which case the renderer is left as it is.
void RoadMeshView::Show() {
  engine::RoadMeshCreator* mesh = _roadMeshCreator.get();
  engine::MeshRenderer* renderer = _meshRenderer.get();
  if (mesh && renderer) renderer->SetMeshData(mesh->mesh());
}

}  // namespace game

using game::RoadMeshView;
ENGINE_REGISTER_COMPONENT(RoadMeshView)
