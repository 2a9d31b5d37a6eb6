/*
 * One piece of the road: it finds its path, mesh creator and renderer, listens to its entry
 * trigger while enabled, and takes the level's road look. Road calls SetupMaterial on its parts,
 * inactive ones included, so that method can't rely on OnCreated having run.
 */
#include <game/road/PartOfRoad.h>
#include <game/road/RoadTrigger.h>
#include <game/road/RoadWall.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/path/PathCreator.h>
#include <engine/path/RoadMeshCreator.h>
#include <engine/render/MeshRenderer.h>

namespace game {

void PartOfRoad::Fields(engine::FieldVisitor& f) {
  f("_type", _type)("_roadTrigger", _roadTrigger)("_canChangeMaterial", _canChangeMaterial)("_isLast", _isLast);
}

void PartOfRoad::OnCreated() {
  FindParts();
  // The path is sampled on first use; at load rather than in the frame the monster arrives.
  if (engine::PathCreator* p = PathCreator()) p->path();
}

// Looks the pieces up on this same object; a piece it lacks stays an empty reference, which the
// code using it checks for.
void PartOfRoad::FindParts() {
  _pathCreator = GetComponent<engine::PathCreator>();
  _roadMeshCreator = GetComponent<engine::RoadMeshCreator>();
  _meshRenderer = GetComponent<engine::MeshRenderer>();
}

void PartOfRoad::OnEnabled() {
  if (RoadTrigger* t = _roadTrigger.get()) t->GlormEntered.Subscribe(this, &PartOfRoad::OnTriggerEntered);
}

void PartOfRoad::OnDisabled() {
  if (RoadTrigger* t = _roadTrigger.get()) t->GlormEntered.Unsubscribe(this, &PartOfRoad::OnTriggerEntered);
}

engine::PathCreator* PartOfRoad::PathCreator() const { return _pathCreator.get(); }

engine::RoadMeshCreator* PartOfRoad::RoadMeshCreator() const { return _roadMeshCreator.get(); }

// Gives 0 when there is no mesh creator, so callers must not divide by it unchecked.
float PartOfRoad::RoadWidth() const {
  const engine::RoadMeshCreator* mesh = _roadMeshCreator.get();
  return mesh ? mesh->roadWidth() : 0.0f;
}

void PartOfRoad::SetupMaterial(const engine::MaterialDesc& top, const engine::MaterialDesc& side) {
  // A part that was never active has not looked its pieces up yet.
  if (!_roadMeshCreator) FindParts();
  // The wall takes the top look even when _canChangeMaterial is off, as that flag guards only the
  // road's own surface. One wall is looked up, an inactive one included.
  if (RoadWall* wall = GetComponentInChildren<RoadWall>(true)) wall->Setup(top);
  engine::RoadMeshCreator* mesh = _roadMeshCreator.get();
  if (_canChangeMaterial) {
    if (mesh) {
      mesh->SetRoadMaterial(top.texture);
      mesh->SetUndersideMaterial(side.texture);
      mesh->SetRoadColor(top.color);
      mesh->SetUndersideColor(side.color);
    }
    // Order matters: the first slot gets the top look and the second the side look.
    if (engine::MeshRenderer* renderer = _meshRenderer.get()) renderer->SetMaterials({top, side});
  }
  // Rebuilt last so that the mesh is made after the new textures and colours are set; this also
  // runs when the part keeps its own material.
  if (mesh) mesh->Rebuild();
}

}  // namespace game

using game::PartOfRoad;
ENGINE_REGISTER_COMPONENT(PartOfRoad)
