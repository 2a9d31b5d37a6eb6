#pragma once
// The run-time demolition of one World: fractures cached per prop template (a street of
// one building fractures it once, off the main thread), the pool of faded debris sets for
// the next break, and the pieces' render meshes shared by every copy of a template.
#include <engine/core/World.h>
#include <engine/demolition/DebrisPool.h>
#include <engine/demolition/FractureCache.h>

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

class DemolitionWorld final : public engine::WorldExtension {
 public:
  DemolitionWorld();
  ~DemolitionWorld() override;
  /// The current world's, made on first use (after its physics, which it outlives not).
  static DemolitionWorld& Get();

  /// The layer run-time pieces fly on: they meet everything but each other. A building's
  /// pieces start face to face; letting them push each other apart would cost the break's
  /// first step more than the rest of the frame, for a flight nobody could tell apart.
  static constexpr int kPieceLayer = 30;
  /// What a prop's pieces are made with: their total mass, on the pieces' layer.
  static engine::DebrisDef PieceDef(float mass);

  engine::FractureCache& cache() { return _cache; }
  engine::DebrisPool& pool() { return *_pool; }
  /// The GPU meshes of a ready fracture's pieces, made once per fracture.
  const std::vector<std::shared_ptr<engine::Mesh>>& PieceMeshes(const engine::FractureEntry& entry);

 private:
  engine::FractureCache _cache;
  std::unique_ptr<engine::DebrisPool> _pool;
  std::map<const engine::FractureEntry*, std::vector<std::shared_ptr<engine::Mesh>>> _meshes;
};

}  // namespace game
