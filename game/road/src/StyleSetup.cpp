#include <game/road/RoadContainer.h>
#include <game/road/Style.h>
#include <game/road/StyleSetup.h>

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct Recolor {
  std::string key;
  engine::MaterialDesc* look;
  engine::Color color;
};

// One walk over the scene for every look, so each renderer is visited once.
void Apply(std::vector<Recolor>& recolors) {
  auto replace = [&](const engine::MaterialDesc& current, engine::MaterialDesc& out) {
    const std::string key = current.Key();
    for (const Recolor& r : recolors)
      if (r.key == key) {
        out = current;
        out.color = r.color;
        return true;
      }
    return false;
  };
  engine::World::Current()->ForEachComponent(
      [&](engine::Component* c) {
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c)) {
          std::vector<engine::MaterialDesc> materials = renderer->materials();
          bool changed = false;
          for (auto& m : materials) changed |= replace(m, m);
          if (changed) renderer->SetMaterials(std::move(materials));
        } else if (auto* container = dynamic_cast<RoadContainer*>(c)) {
          engine::MaterialDesc top = container->RoadTopMaterial(), side = container->RoadSideMaterial();
          const bool a = replace(top, top), b = replace(side, side);
          if (a || b) container->SetRoadMaterials(top, side);
        }
      },
      true);
  for (Recolor& r : recolors) r.look->color = r.color;
}

}  // namespace

void StyleSetup::Fields(engine::FieldVisitor& f) {
  f("_water", _water)("_background", _background)("_backgroundCity", _backgroundCity)(
      "_buildingsInner", _buildingsInner)("_buildingsOuter", _buildingsOuter)("_roadTop", _roadTop)(
      "_roadSide", _roadSide);
}

void StyleSetup::Setup(const Style& style) {
  if (engine::MeshRenderer* water = _water.get()) water->SetMaterial(0, style.Water());
  const game::BackgroundColors& background = style.BackgroundColors();
  if (auto* settings = engine::FindObjectOfType<engine::RenderSettings>(true)) settings->SetFogColor(background.Fog);
  std::vector<Recolor> recolors = {
      {_background.Key(), &_background, background.Fog},
      {_backgroundCity.Key(), &_backgroundCity, background.City},
      {_buildingsInner.Key(), &_buildingsInner, style.CityColors().BuildingsInner},
      {_buildingsOuter.Key(), &_buildingsOuter, style.CityColors().BuildingsOuter},
      {_roadTop.Key(), &_roadTop, style.RoadColors().Top},
      {_roadSide.Key(), &_roadSide, style.RoadColors().Side},
  };
  Apply(recolors);
}

}  // namespace game

using game::StyleSetup;
ENGINE_REGISTER_COMPONENT(StyleSetup)
