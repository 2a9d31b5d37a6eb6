#pragma once
// A wall mesh beside a road part; it takes the level's road-top look.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>

namespace engine {
class MeshRenderer;
}

namespace game {

class RoadWall final : public engine::Component {
  ENGINE_TYPE(RoadWall)
 public:
  void OnCreated() override;
  /// Every slot of the wall's renderer draws with `material`.
  void Setup(const engine::MaterialDesc& material);

 private:
  engine::Ref<engine::MeshRenderer> _meshRender;
};

}  // namespace game
