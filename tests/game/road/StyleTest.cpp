// A level's colour theme applied to the scene's shared looks.
#include "RoadTestKit.h"

#include <engine/core/Resources.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <game/road/RoadContainer.h>
#include <game/road/Style.h>
#include <game/road/StyleSetup.h>

using namespace roadtest;
using engine::Color;

TEST(StyleSetup, RecoloursEveryRendererSlotAndRoadLookThatSharesAStyledMaterial) {
  testkit::WorldFixture fx;
  fx.content().Write("assets/Night.json", R"({"kind":"asset","type":"Style","fields":{
    "_water":{"color":[0,0,0.5,1],"transparent":true},
    "_cityColors":{"BuildingsOuter":[0.1,0.1,0.1,1],"BuildingsInner":[0.2,0.2,0.2,1]},
    "_backgroundColors":{"Fog":[0.3,0.3,0.3,1],"City":[0.4,0.4,0.4,1]},
    "_roadColors":{"Top":[0.5,0.5,0.5,1],"Side":[0.6,0.6,0.6,1]}}})");
  const std::string inner = R"({"color":[1,0,0,1]})", outer = R"({"color":[0,1,0,1]})", other = R"({"color":[0,0,1,1]})";
  auto house = [&](const std::string& name, const std::string& materials) {
    return R"({"name":")" + name + R"(","components":[{"type":"MeshRenderer","fields":{"_materials":[)" + materials + "]}}]}";
  };
  LoadScene(fx, R"({"name":"Settings","components":[{"type":"RenderSettings"}]},
    {"name":"Water","components":[{"type":"MeshRenderer","id":"water"}]},)" +
                    house("House1", inner + "," + outer) + "," + house("House2", inner) + "," + house("Kiosk", other) + R"(,
    {"name":"Roads","components":[{"type":"RoadContainer","fields":{"_roadTopMaterial":{"color":[1,1,0,1]},
      "_roadSideMaterial":{"color":[0,1,1,1]}}}]},
    {"name":"Style","components":[{"type":"StyleSetup","fields":{"_water":"@water","_buildingsInner":)" + inner +
                    R"(,"_buildingsOuter":)" + outer + R"(,"_roadTop":{"color":[1,1,0,1]},"_roadSide":{"color":[0,1,1,1]}}}]})");

  Get<game::StyleSetup>(fx, "Style")->Setup(*engine::Resources::LoadAt<game::Style>("assets/Night"));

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
