/*
 * Keeps a mesh collider in the shape of the generated road mesh on the same object. It looks up
 * both components on enabling, hands the mesh over on the first frame and again after each
 * MeshRebuilt event; enabling by itself hands nothing over.
 */
#include <game/road/RoadColliderSetup.h>

#include <engine/core/GameObject.h>
#include <engine/path/RoadMeshCreator.h>
#include <engine/physics/MeshCollider.h>

namespace game {

void RoadColliderSetup::OnEnabled() {
  _roadMeshCreator = GetComponent<engine::RoadMeshCreator>();
  _meshCollider = GetComponent<engine::MeshCollider>();
  if (engine::RoadMeshCreator* mesh = _roadMeshCreator.get())
    mesh->MeshRebuilt.Subscribe(this, &RoadColliderSetup::Apply);
}

void RoadColliderSetup::OnDisabled() {
  if (engine::RoadMeshCreator* mesh = _roadMeshCreator.get())
    mesh->MeshRebuilt.Unsubscribe(this, &RoadColliderSetup::Apply);
}

void RoadColliderSetup::OnFirstFrame() { Apply(); }

void RoadColliderSetup::Apply() {
  const engine::RoadMeshCreator* mesh = _roadMeshCreator.get();
  engine::MeshCollider* collider = _meshCollider.get();
  // With either component missing, the collider keeps the mesh it had.
  if (mesh && collider) collider->SetMesh(mesh->mesh());
}

}  // namespace game

using game::RoadColliderSetup;
ENGINE_REGISTER_COMPONENT(RoadColliderSetup)
