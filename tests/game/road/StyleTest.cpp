// A level's colour theme applied to the scene's shared looks.
#include "RoadTestKit.h"

#include <engine/core/Resources.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <engine/core/Assets.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/RoadSpawner.h>
#include <game/road/Style.h>
#include <game/road/StyleSetup.h>

using namespace roadtest;
using engine::Color;

namespace {

// Each look gets a value of its own, from 0.1 for the outer buildings to 0.6 for the road side, so
// a colour read back in a test tells which field it came from. Water is the one entry that also
// switches transparency on.
const char* NightStyle = R"({"kind":"asset","type":"Style","fields":{
    "_water":{"color":[0,0,0.5,1],"transparent":true},
    "_cityColors":{"BuildingsOuter":[0.1,0.1,0.1,1],"BuildingsInner":[0.2,0.2,0.2,1]},
    "_backgroundColors":{"Fog":[0.3,0.3,0.3,1],"City":[0.4,0.4,0.4,1]},
    "_roadColors":{"Top":[0.5,0.5,0.5,1],"Side":[0.6,0.6,0.6,1]}}})";

// `materials` goes between the brackets as it is, so several slots are passed as one
// comma-separated text. The result has no comma around it; callers add the separators.
std::string Renderer(const std::string& name, const std::string& materials) {
  return R"({"name":")" + name + R"(","components":[{"type":"MeshRenderer","fields":{"_materials":[)" + materials + "]}}]}";
}

/// A level whose spawner has `spawnerStyle` (a field text, or empty) and a building of the
/// level's own outer look, and a road template painted red inside, green outside, with a
/// roof of the green at half and a kiosk in a look of its own.
struct StyledSpawn {
  testkit::WorldFixture fx;

  // `spawnerStyle` is pasted straight after the `_cityStart` field, so a non-empty text has to
  // begin with its own comma.
  explicit StyledSpawn(const std::string& spawnerStyle) {
    fx.content().Write("assets/Night.json", NightStyle);
    std::string text = RoadObject({{"A", {0, 0, 0}, {0, 0, 10}, 0, true}}, "A", {0, 0, 10});
    // 14 is the length of `"components":[`, so the setup lands as the first entry of the first
    // component list in the text. It ends in a comma because the road's own components follow it.
    text.replace(text.find(R"("components":[)") + 14, 0,
                 R"({"type":"StyleSetup","fields":{"_buildingsInner":{"color":[1,0,0,1]},
                    "_buildingsOuter":{"color":[0,1,0,1]},"_shades":[0.5]}},)");
    // Same splice with the 12 characters of `"children":[`. Roof's green of 0.5 is the outer green
    // times the 0.5 listed in `_shades`, while Kiosk's blue matches neither look nor shade.
    text.replace(text.find(R"("children":[)") + 12, 0,
                 Renderer("House", R"({"color":[1,0,0,1]},{"color":[0,1,0,1]})") + "," +
                     Renderer("Roof", R"({"color":[0,0.5,0,1]})") + "," + Renderer("Kiosk", R"({"color":[0,0,1,1]})") +
                     ",");
    fx.content().Write("templates/Road.json", R"({"kind":"template","root":)" + text + "}");
    // Tower has the same green as the outer look but stands in the scene instead of under the
    // road, which lets a test tell recolouring one road from recolouring everything of that
    // colour.
    LoadScene(fx, R"({"name":"Settings","components":[{"type":"RenderSettings","fields":{"_fogColor":[0.9,0.9,0.9,1]}}]},
      {"name":"Roads","components":[{"type":"RoadContainer","id":"container"}]},
      {"name":"Spawner","components":[{"type":"RoadSpawner","fields":{"_container":"@container","_cityStart":"@City")" +
                      spawnerStyle + R"(}}]},
      {"name":"City","id":"City","position":[0,0,50]},)" + Renderer("Tower", R"({"color":[0,1,0,1]})"));
    // Spawning needs both the template file and the loaded scene, so it comes after them; the road
    // is then read back from the container the spawner was given.
    Get<game::RoadSpawner>(fx, "Spawner")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Road"));
    road = Get<game::RoadContainer>(fx, "Roads")->road();
  }
  /// Slot `i`'s colour of the spawned road's child `name`.
  Color Slot(const std::string& name, size_t i) {
    // A missing road, child or renderer ends in a colour of -1 in each channel. No expected colour
    // has that value, so the comparison fails without a null dereference. A slot past the end
    // throws from `at`.
    engine::Transform* child = road ? road->transform()->Find(name) : nullptr;
    auto* renderer = child ? child->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->materials().at(i).color : Color(-1, -1, -1, -1);
  }
  // Stays null until the constructor has spawned the road, and also if the container ends up with
  // none; `Slot` copes with that.
  game::Road* road = nullptr;
};

}  // namespace

TEST(StyleSetup, ASpawnedRoadTakesTheLevelsStyleAndTheSceneAroundItIsLeftAlone) {
  StyledSpawn level(R"(,"_style":"assets/Night")");
  EXPECT_EQ(level.Slot("House", 0), Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(level.Slot("House", 1), Color(0.1f, 0.1f, 0.1f));
  // Half of the new outer colour: 0.1 * 0.5 = 0.05. The template's green is not kept, only its
  // relation to the outer look.
  EXPECT_EQ(level.Slot("Roof", 0), Color(0.05f, 0.05f, 0.05f)) << "a shade of a look keeps its shade";
  EXPECT_EQ(level.Slot("Kiosk", 0), Color(0, 0, 1));
  EXPECT_EQ(Get<engine::MeshRenderer>(level.fx, "Tower")->materials().at(0).color, Color(0, 1, 0))
      << "only the spawned road is recoloured";
  // The style's own fog is 0.3, so 0.9 shows that styling a spawned road does not reach the render
  // settings.
  EXPECT_EQ(Get<engine::RenderSettings>(level.fx, "Settings")->fogColor(), Color(0.9f, 0.9f, 0.9f));
}

// The template still carries its StyleSetup here; with no style on the spawner, that component
// alone changes nothing.
TEST(StyleSetup, WithoutALevelStyleASpawnedRoadKeepsItsTemplatesColours) {
  StyledSpawn level("");
  EXPECT_EQ(level.Slot("House", 0), Color(1, 0, 0));
  EXPECT_EQ(level.Slot("Roof", 0), Color(0, 0.5f, 0));
}

// Here `Setup` is called directly on a StyleSetup placed in the scene, so fog, water and the
// container's road looks change as well as the buildings.
TEST(StyleSetup, RecoloursEveryRendererSlotAndRoadLookThatSharesAStyledMaterial) {
  testkit::WorldFixture fx;
  fx.content().Write("assets/Night.json", NightStyle);
  // The same texts are used for the renderers and for the StyleSetup fields, which is what makes
  // them count as one look. A colour edited in only one place would break the match.
  const std::string inner = R"({"color":[1,0,0,1]})", outer = R"({"color":[0,1,0,1]})", other = R"({"color":[0,0,1,1]})";
  auto house = [&](const std::string& name, const std::string& materials) {
    return R"({"name":")" + name + R"(","components":[{"type":"MeshRenderer","fields":{"_materials":[)" + materials + "]}}]}";
  };
  // Water is tied to its renderer by reference, whereas buildings and road sides are matched
  // through equal materials.
  LoadScene(fx, R"({"name":"Settings","components":[{"type":"RenderSettings"}]},
    {"name":"Water","components":[{"type":"MeshRenderer","id":"water"}]},)" +
                    house("House1", inner + "," + outer) + "," + house("House2", inner) + "," + house("Kiosk", other) + R"(,
    {"name":"Roads","components":[{"type":"RoadContainer","fields":{"_roadTopMaterial":{"color":[1,1,0,1]},
      "_roadSideMaterial":{"color":[0,1,1,1]}}}]},
    {"name":"Style","components":[{"type":"StyleSetup","fields":{"_water":"@water","_buildingsInner":)" + inner +
                    R"(,"_buildingsOuter":)" + outer + R"(,"_roadTop":{"color":[1,1,0,1]},"_roadSide":{"color":[0,1,1,1]}}}]})");

  Get<game::StyleSetup>(fx, "Style")->Setup(*engine::Resources::LoadAt<game::Style>("assets/Night"));

  // Returns a copy of the material, so it has to be called after `Setup` to see the new colours.
  auto slot = [&](const std::string& name, size_t i) { return Get<engine::MeshRenderer>(fx, name)->materials().at(i); };
  EXPECT_EQ(Get<engine::RenderSettings>(fx, "Settings")->fogColor(), Color(0.3f, 0.3f, 0.3f));
  EXPECT_EQ(slot("Water", 0).color, Color(0, 0, 0.5f));
  EXPECT_TRUE(slot("Water", 0).transparent);
  EXPECT_EQ(slot("House1", 0).color, Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(slot("House1", 1).color, Color(0.1f, 0.1f, 0.1f));
  EXPECT_EQ(slot("House2", 0).color, Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(slot("Kiosk", 0).color, Color(0, 0, 1)) << "a look the style does not name is kept";
  auto* roads = Get<game::RoadContainer>(fx, "Roads");
  EXPECT_EQ(roads->RoadTopMaterial().color, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(roads->RoadSideMaterial().color, Color(0.6f, 0.6f, 0.6f));
}
