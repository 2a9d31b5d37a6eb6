#pragma once
// Applies a Style to the scene (a level-design tool; no game code calls it). Each
// material field names a look the scene shares: every renderer slot, and the road
// container's road look, that is described exactly like it is recoloured, so what
// batched together before still batches together after.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>

namespace engine {
class MeshRenderer;
}

namespace game {

class Style;

class StyleSetup final : public engine::Component {
  ENGINE_TYPE(StyleSetup)
 public:
  void Fields(engine::FieldVisitor& f) override;

  void Setup(const Style& style);

 private:
  engine::Ref<engine::MeshRenderer> _water;
  engine::MaterialDesc _background;
  engine::MaterialDesc _backgroundCity;
  engine::MaterialDesc _buildingsInner;
  engine::MaterialDesc _buildingsOuter;
  engine::MaterialDesc _roadTop;
  engine::MaterialDesc _roadSide;
};

}  // namespace game
