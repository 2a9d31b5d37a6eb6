#pragma once
// Keeps the road part's renderer drawing the mesh its RoadMeshCreator builds: once when
// created and again after every rebuild (a style change rebuilds the road).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class MeshRenderer;
class RoadMeshCreator;
}  // namespace engine

namespace game {

class RoadMeshView final : public engine::Component {
  ENGINE_TYPE(RoadMeshView)
 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Show();

  engine::Ref<engine::RoadMeshCreator> _roadMeshCreator;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace game
