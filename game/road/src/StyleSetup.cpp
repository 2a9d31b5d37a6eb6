/*
 * Repaints a whole scene, or one object tree, in the colours of a Style. Materials are recognised
 * by their key: the known looks and their shades become a table from old key to new colour,
 * matching materials take the new colour, and the looks then store it so that the next call can
 * recognise them again. The table must therefore be built before the repaint and the looks updated
 * after it.
 */
#include <game/road/RoadContainer.h>
#include <game/road/Style.h>
#include <game/road/StyleSetup.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>

#include <string>
#include <vector>

namespace game {
namespace {

// One row of the table: a material whose key equals `key` gets `color`. `look` points to a
// material that the row does not own, and is null for shades, which have no stored look to update.
struct Recolor {
  std::string key;
  engine::MaterialDesc* look;
  engine::Color color;
};

// Alpha is kept, so a shade is as transparent as its look.
engine::Color Shaded(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

/// Each look and each of its shades, with the colour it becomes.
std::vector<Recolor> WithShades(const std::vector<Recolor>& looks, const std::vector<float>& shades) {
  // The loop reads `looks` and not `all`, so shades are not shaded again. Six looks with two
  // factors give 6 + 12 = 18 rows.
  std::vector<Recolor> all = looks;
  for (float f : shades)
    for (const Recolor& r : looks) {
      engine::MaterialDesc shaded = *r.look;
      // Old and new colours are scaled by the same factor. At 0.5, a look with red 0.8 is searched
      // for as 0.4, and if its new red is 0.6 the shade becomes 0.3.
      shaded.color = Shaded(shaded.color, f);
      all.push_back({shaded.Key(), nullptr, Shaded(r.color, f)});
    }
  return all;
}

// The first matching row wins, so plain looks go before shades. Only the colour changes, and `out`
// is untouched when nothing matches. Callers pass the same object as `current` and `out`, which
// works because the key is taken before anything is written.
bool Replace(const std::vector<Recolor>& recolors, const engine::MaterialDesc& current, engine::MaterialDesc& out) {
  const std::string key = current.Key();
  for (const Recolor& r : recolors)
    if (r.key == key) {
      out = current;
      out.color = r.color;
      return true;
    }
  return false;
}

void RecolourRenderer(const std::vector<Recolor>& recolors, engine::MeshRenderer& renderer) {
  std::vector<engine::MaterialDesc> materials = renderer.materials();
  bool changed = false;
  // Unlike ||, |= still calls Replace after a first match, so the remaining slots are recoloured
  // too.
  for (auto& m : materials) changed |= Replace(recolors, m, m);
  if (changed) renderer.SetMaterials(std::move(materials));
}

// One walk over the scene for every look, so each renderer is visited once.
void Apply(const std::vector<Recolor>& recolors) {
  engine::World::Current()->ForEachComponent(
      [&](engine::Component* c) {
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c)) {
          RecolourRenderer(recolors, *renderer);
        } else if (auto* container = dynamic_cast<RoadContainer*>(c)) {
          // The container paints its road with these materials in Init, so left unchanged they
          // would bring the old colours back.
          engine::MaterialDesc top = container->RoadTopMaterial(), side = container->RoadSideMaterial();
          // Two separate results, because a single || would skip the side whenever the top
          // matched.
          const bool a = Replace(recolors, top, top), b = Replace(recolors, side, side);
          if (a || b) container->SetRoadMaterials(top, side);
        }
      },
      true);
}

/// `looks` in the order of StyleSetup::Looks, each with the colour `style` gives it.
std::vector<Recolor> LooksOf(const Style& style, const std::array<engine::MaterialDesc*, 6>& looks,
                             const std::vector<float>& shades) {
  const game::BackgroundColors& background = style.BackgroundColors();
  const engine::Color colors[6] = {background.Fog,
                                   background.City,
                                   style.CityColors().BuildingsInner,
                                   style.CityColors().BuildingsOuter,
                                   style.RoadColors().Top,
                                   style.RoadColors().Side};
  std::vector<Recolor> recolors;
  // Looks and colours are paired by index, so both lists must keep the same order. The keys are
  // copied here, while the looks still hold their old colours.
  for (size_t i = 0; i < looks.size(); ++i) recolors.push_back({looks[i]->Key(), looks[i], colors[i]});
  return WithShades(recolors, shades);
}

/// The looks take their new colours last: the walk compares against the old ones.
void Store(const std::vector<Recolor>& recolors) {
  for (const Recolor& r : recolors)
    if (r.look) r.look->color = r.color;
}

}  // namespace

void StyleSetup::Fields(engine::FieldVisitor& f) {
  f("_water", _water)("_background", _background)("_backgroundCity", _backgroundCity)(
      "_buildingsInner", _buildingsInner)("_buildingsOuter", _buildingsOuter)("_roadTop", _roadTop)(
      "_roadSide", _roadSide)("_shades", _shades);
}

void StyleSetup::Setup(const Style& style) {
  // Water takes the style's whole material in slot 0 and does not go through the colour table.
  if (engine::MeshRenderer* water = _water.get()) water->SetMaterial(0, style.Water());
  if (auto* settings = engine::FindObjectOfType<engine::RenderSettings>(true))
    settings->SetFogColor(style.BackgroundColors().Fog);
  const std::vector<Recolor> recolors = LooksOf(style, Looks(), _shades);
  Apply(recolors);
  Store(recolors);
}

// Touches only renderers found from `root`; fog, water and the materials kept by a RoadContainer
// stay as they are.
void StyleSetup::Recolour(const Style& style, engine::GameObject& root) {
  const std::vector<Recolor> recolors = LooksOf(style, Looks(), _shades);
  for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    RecolourRenderer(recolors, *renderer);
  Store(recolors);
}

}  // namespace game

using game::StyleSetup;
ENGINE_REGISTER_COMPONENT(StyleSetup)
