#pragma once
// Gives the road mesh's collider the mesh the road builder made, before the first
// frame and again after every rebuild (a style change rebuilds the road).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class MeshCollider;
class RoadMeshCreator;
}  // namespace engine

namespace game {

class RoadColliderSetup final : public engine::Component {
  ENGINE_TYPE(RoadColliderSetup)
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void Apply();

  engine::Ref<engine::RoadMeshCreator> _roadMeshCreator;
  engine::Ref<engine::MeshCollider> _meshCollider;
};

}  // namespace game
