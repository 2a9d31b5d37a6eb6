#pragma once
// Applies a Style to the scene (a level-design tool; no game code calls it). Each
// material field names a look the scene shares: every renderer slot, and the road
// container's road look, that is described exactly like it is recoloured, so what
// batched together before still batches together after.
//
// A road template carries one describing the looks it was painted with, so a road spawned
// into a level of another style is recoloured to the level's (RoadSpawner). Builders paint
// darker and lighter variants of a look too (roofs, window frames): `_shades` lists those
// factors, and each variant takes the new colour at the same factor.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>

#include <array>
#include <vector>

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
  /// Only the renderers at and below `root` take `style`'s building, background and road
  /// colours; the scene's fog and water are left alone.
  void Recolour(const Style& style, engine::GameObject& root);

 private:
  /// The looks in the order of the style's colours: background, background city,
  /// buildings inner and outer, road top and side.
  std::array<engine::MaterialDesc*, 6> Looks() {
    return {&_background, &_backgroundCity, &_buildingsInner, &_buildingsOuter, &_roadTop, &_roadSide};
  }

  engine::Ref<engine::MeshRenderer> _water;
  engine::MaterialDesc _background;
  engine::MaterialDesc _backgroundCity;
  engine::MaterialDesc _buildingsInner;
  engine::MaterialDesc _buildingsOuter;
  engine::MaterialDesc _roadTop;
  engine::MaterialDesc _roadSide;
  std::vector<float> _shades;
};

}  // namespace game
