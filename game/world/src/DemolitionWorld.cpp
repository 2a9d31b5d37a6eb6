/*
 * Holds what the breakable props of one world share: the debris pool, the collision layer of the
 * pieces and the render meshes built from each fracture.
 */
#include <game/world/DemolitionWorld.h>

#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/render/Mesh.h>

namespace game {

DemolitionWorld::DemolitionWorld()
    : _pool(std::make_unique<engine::DebrisPool>(engine::PhysicsSystem::Get().world())) {
  // Pieces pass through one another; their collisions with other layers are not changed here.
  engine::PhysicsSystem::Get().world().SetLayerCollision(kPieceLayer, kPieceLayer, false);
}

engine::DebrisDef DemolitionWorld::PieceDef(float mass) {
  engine::DebrisDef def;
  def.layer = kPieceLayer;
  def.mass = mass;
  return def;
}

DemolitionWorld::~DemolitionWorld() = default;

DemolitionWorld& DemolitionWorld::Get() {
  // The physics first, so that it is made before (and destroyed after) this.
  engine::PhysicsSystem::Get();
  return engine::World::Current()->Extension<DemolitionWorld>();
}

const std::vector<std::shared_ptr<engine::Mesh>>& DemolitionWorld::PieceMeshes(const engine::FractureEntry& entry) {
  // Keyed by the entry's address. A list asked for before the fracture is ready stays empty and is
  // filled by a later call.
  auto& meshes = _meshes[&entry];
  if (meshes.empty() && entry.ready())
    for (const engine::FracturePiece& p : entry.result().pieces) meshes.push_back(std::make_shared<engine::Mesh>(p.mesh));
  return meshes;
}

}  // namespace game
