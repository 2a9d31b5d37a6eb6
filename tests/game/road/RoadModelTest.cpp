// The road model: a placed or spawned road in its container, the road look, and parts
// becoming next as the monster enters their triggers.
#include "RoadTestKit.h"

#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <engine/path/RoadMeshCreator.h>
#include <engine/render/MeshRenderer.h>
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/RoadSpawner.h>
#include <game/road/RoadTrigger.h>
#include <game/road/RoadWall.h>

using namespace roadtest;
using engine::Color;
using engine::Vector3;

namespace {

// Colours as JSON text for the scene strings. The checks use the matching Color values, so Red is
// Color(1, 0, 0, 1).
const std::string Red = "[1,0,0,1]", Blue = "[0,0,1,1]", Green = "[0,1,0,1]";

std::string Wall() {
  return R"({"name":"Wall","components":[{"type":"MeshRenderer","fields":{"_shape":{"kind":"box"},
            "_materials":[{"color":)" + Green + R"(}]}},{"type":"RoadWall"}]})";
}

// Part A takes the level's look; part B keeps its own green surface. Both have a wall.
std::string StyledRoad() {
  PartSpec a{"A", {0, 0, 0}, {0, 0, 10}};
  PartSpec b{"B", {0, 0, 10}, {0, 0, 20}, 0, true, true, R"(,"_canChangeMaterial":false)"};
  std::string road = RoadObject({a, b}, "A", {0, 0, 20});
  // Give both parts a renderer drawing their own green look, and a wall.
  for (const char* name : {"A", "B"}) {
    const std::string key = std::string(R"({"type":"PartOfRoad","id":")") + name + "\"";
    // A replace of length zero inserts the text in front of the match. `key` and `trigger` must
    // match what RoadObject writes to the letter; otherwise find gives npos and replace throws
    // std::out_of_range. The renderer gets two materials, one for the top and one for the side.
    road.replace(road.find(key), 0,
                 R"({"type":"MeshRenderer","fields":{"_materials":[{"color":)" + Green + "},{\"color\":" + Green +
                     "}]}},{\"type\":\"RoadMeshView\"},");
    const std::string trigger = std::string(R"({"name":")") + name + "Trigger";
    road.replace(road.find(trigger), 0, Wall() + ",");
  }
  return road;
}

std::string Level(const std::string& placedRoad) {
  // An empty `placedRoad` leaves out both the child object and the container's _road reference,
  // which would have no target without it.
  return R"({"name":"Roads","components":[{"type":"RoadContainer","id":"container","fields":{)" +
         std::string(placedRoad.empty() ? "" : R"("_road":"@road",)") + R"("_roadTopMaterial":{"color":)" + Red +
         R"(},"_roadSideMaterial":{"color":)" + Blue + R"(}}}],"children":[)" + placedRoad + R"(]},
    {"name":"Spawner","components":[{"type":"RoadSpawner","fields":{"_container":"@container","_cityStart":"@City"}}]},
    {"name":"City","id":"City","position":[5,0,100]})";
}

struct RoadLevel {
  testkit::WorldFixture fx;
  Recorder events;
  game::RoadContainer* container = nullptr;
  game::RoadSpawner* spawner = nullptr;

  explicit RoadLevel(const std::string& placedRoad) {
    // The template is written even when a road is placed, so Spawn has a real road to offer and an
    // unchanged child count means it was not used.
    fx.content().Write("templates/Road.json", R"({"kind":"template","root":)" + StyledRoad() + "}");
    LoadScene(fx, Level(placedRoad));
    container = Get<game::RoadContainer>(fx, "Roads");
    spawner = Get<game::RoadSpawner>(fx, "Spawner");
    events.Listen(container->RoadInitialized, "RoadInitialized");
  }
  void Spawn() {
    spawner->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Road"));
  }
};

// at() throws for a slot the renderer does not have, so a missing material fails the test instead
// of reading past the end.
Color SlotColor(engine::MeshRenderer* r, int slot) { return r->materials().at(static_cast<size_t>(slot)).color; }

}  // namespace

TEST(RoadModel, APlacedRoadIsKeptAndStyledButNotAnnounced) {
  RoadLevel level(StyledRoad());
  int rebuiltB = 0;
  Get<engine::RoadMeshCreator>(level.fx, "Roads/Road/B")->MeshRebuilt.Subscribe([&] { ++rebuiltB; });

  level.Spawn();

  EXPECT_EQ(level.container->transform()->childCount(), 1) << "nothing spawned";
  EXPECT_EQ(level.container->road(), Get<game::Road>(level.fx, "Roads/Road"));
  EXPECT_TRUE(level.events.heard.empty());

  auto* meshA = Get<engine::RoadMeshCreator>(level.fx, "Roads/Road/A");
  // The look arrives in two places: as colours of the mesh creator, and as materials of the
  // renderer, with slot 0 for the top and slot 1 for the side.
  EXPECT_EQ(meshA->roadColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(meshA->undersideColor(), Color(0, 0, 1, 1));
  auto* rendererA = Get<engine::MeshRenderer>(level.fx, "Roads/Road/A");
  EXPECT_EQ(SlotColor(rendererA, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(SlotColor(rendererA, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(SlotColor(Get<engine::MeshRenderer>(level.fx, "Roads/Road/A/Wall"), 0), Color(1, 0, 0, 1));

  // B keeps its own surface, but its wall still takes the level's top, and it is rebuilt.
  EXPECT_EQ(SlotColor(Get<engine::MeshRenderer>(level.fx, "Roads/Road/B"), 0), Color(0, 1, 0, 1));
  // White and not the level's red: with _canChangeMaterial false, the mesh creator does not take
  // the level's colour either.
  EXPECT_EQ(Get<engine::RoadMeshCreator>(level.fx, "Roads/Road/B")->roadColor(), Color::white());
  EXPECT_EQ(SlotColor(Get<engine::MeshRenderer>(level.fx, "Roads/Road/B/Wall"), 0), Color(1, 0, 0, 1));
  EXPECT_EQ(rebuiltB, 1);
  // The renderer shows the rebuilt road.
  ASSERT_NE(rendererA->mesh(), nullptr);
}

TEST(RoadModel, ASpawnedRoadEndsOnTheCityStartAndIsAnnounced) {
  RoadLevel level("");
  ASSERT_TRUE(level.container->NeedRoad());

  level.Spawn();

  ASSERT_FALSE(level.container->NeedRoad());
  game::Road* road = level.container->road();
  EXPECT_EQ(road->transform()->parent(), level.container->transform());
  EXPECT_EQ(road->End()->position(), Vector3(5, 0, 100));
  // The road's end lies 20 ahead of its origin, so the origin goes to z 100 - 20 = 80, while x 5
  // comes straight from the city start.
  EXPECT_EQ(road->transform()->position(), Vector3(5, 0, 80));
  EXPECT_EQ(level.events.Take(), std::vector<std::string>{"RoadInitialized"});
  EXPECT_EQ(road->NextPart()->gameObject()->name(), "A");
  EXPECT_EQ(road->PartsOfRoad().size(), 2u);
  // Styled like a placed one.
  EXPECT_EQ(road->NextPart()->RoadMeshCreator()->roadColor(), Color(1, 0, 0, 1));
}

TEST(RoadModel, InitWithoutARoadWhileHoldingNoneFailsNamingTheArgument) {
  RoadLevel level("");
  // A null road for a container that holds none is logged once under the argument's name, and the
  // container stays empty and announces nothing.
  level.container->Init(nullptr);
  EXPECT_EQ(LogCount(level.fx, "road"), 1);
  EXPECT_EQ(level.fx.errorCount(), 1);
  EXPECT_TRUE(level.container->NeedRoad());
  EXPECT_TRUE(level.events.heard.empty());
}

TEST(RoadModel, ATemplateWithoutARoadLeavesNothingBehind) {
  RoadLevel level("");
  level.fx.content().Write("templates/NotARoad.json", R"({"kind":"template","root":{"name":"Box"}})");
  // The template's root is a bare object without a Road, and it must not stay under the container.
  // The number of errors is left open: one or more will do.
  level.spawner->Spawn(engine::Resources::LoadAt<engine::Template>("templates/NotARoad"));
  EXPECT_EQ(level.container->transform()->childCount(), 0);
  EXPECT_TRUE(level.events.heard.empty());
  EXPECT_GE(level.fx.errorCount(), 1);
}

// Left and Right lie side by side at the same distance, so the later entry has to decide which is
// next, not the place along the road. Enter is called directly, without physics. The Car has a
// renderer but no Shape and must be ignored.
TEST(RoadModel, TheLatestPartEnteredIsNextAndOnlyTheMonstersBodyCounts) {
  testkit::WorldFixture fx;
  const PartSpec start{"Start", {0, 0, 0}, {0, 0, 10}, 0, false, false};
  const PartSpec left{"Left", {-3, 0, 10}, {-3, 0, 20}, 1};
  const PartSpec right{"Right", {3, 0, 10}, {3, 0, 20}, 1};
  LoadScene(fx, RoadObject({start, left, right}, "Start", {0, 0, 20}) + "," + ShapeObject +
                    R"(,{"name":"Car","components":[{"type":"MeshRenderer"}]})");
  auto* road = Get<game::Road>(fx, "Road");
  auto* leftTrigger = Get<game::RoadTrigger>(fx, "Road/Left/LeftTrigger");
  auto* rightTrigger = Get<game::RoadTrigger>(fx, "Road/Right/RightTrigger");
  engine::GameObject* body = Find(fx, "Body");

  EXPECT_EQ(road->NextPart(), Get<game::PartOfRoad>(fx, "Road/Start"));
  rightTrigger->Enter(Find(fx, "Car"));
  EXPECT_EQ(road->NextPart(), Get<game::PartOfRoad>(fx, "Road/Start")) << "a car is not the monster";
  leftTrigger->Enter(body);
  EXPECT_EQ(road->NextPart(), Get<game::PartOfRoad>(fx, "Road/Left"));
  rightTrigger->Enter(body);
  EXPECT_EQ(road->NextPart(), Get<game::PartOfRoad>(fx, "Road/Right"));

  // A disabled road stops following its parts.
  road->SetEnabled(false);
  leftTrigger->Enter(body);
  EXPECT_EQ(road->NextPart(), Get<game::PartOfRoad>(fx, "Road/Right"));
}

TEST(RoadModel, ATriggerHearsTheMonstersShapeDrivenIntoItByPhysics) {
  testkit::WorldFixture fx;
  const PartSpec start{"Start", {0, 0, 0}, {0, 0, 10}, 0, false, false};
  const PartSpec next{"Next", {0, 0, 10}, {0, 0, 20}, 0, true};
  std::string road = RoadObject({start, next}, "Start", {0, 0, 20});
  // Only the first RoadTrigger in the text gets the box. Start is built without a trigger, so that
  // one belongs to Next.
  road.replace(road.find(R"({"type":"RoadTrigger")"), 0,
               R"({"type":"BoxCollider","fields":{"_isTrigger":true,"_size":[8,4,1]}},)");
  auto mover = [](const std::string& name, const std::string& extra) {
    // `extra` follows the collider directly and needs its own comma. Both objects start at z -5,
    // outside the box, which is 1 deep around the origin. Apart from the name, only the Body's
    // Shape sets them apart.
    return R"({"name":")" + name + R"(","position":[0,0,-5],"components":[{"type":"Rigidbody","fields":{"_isKinematic":true}},
             {"type":"BoxCollider"})" + extra + "]}";
  };
  LoadScene(fx, road + "," + mover("Body", R"(,{"type":"Shape"})") + "," + mover("Car", ""));
  auto* roadComponent = Get<game::Road>(fx, "Road");
  const auto drive = [&](const std::string& name) {
    Find(fx, name)->transform()->SetPosition({0, 0, 0});  // into the trigger at the origin
    fx.Tick(3);
  };
  // One tick at the starting place comes first, so that the jump to the origin is an entry and not
  // a start inside the trigger.
  fx.Tick();
  // The Car has to go first: once the Body has made Next the next part, a Car wrongly let through
  // would change nothing that could be seen.
  drive("Car");
  EXPECT_EQ(roadComponent->NextPart(), Get<game::PartOfRoad>(fx, "Road/Start"));
  drive("Body");
  EXPECT_EQ(roadComponent->NextPart(), Get<game::PartOfRoad>(fx, "Road/Next"));
}
