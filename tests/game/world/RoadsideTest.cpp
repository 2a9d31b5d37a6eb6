// Roadside scenery laid out along the road's path: single pieces by distance and offsets,
// groups placed as rows, and the spawner that builds one group per frame.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>
#include <game/world/EnvironmentObject.h>
#include <game/world/EnvironmentObjectContainer.h>
#include <game/world/EnvironmentObjects.h>
#include <game/world/EnvironmentSpawner.h>
#include <gtest/gtest.h>

#include <string>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using engine::Vector3;
using testkit::Find;
using testkit::Get;

namespace {

constexpr float Dt = 0.02f;

// A straight road 20 m long heading +Z; `angles` rolls it (a banked stretch).
std::string Road(const std::string& angles = "[0,0]") {
  // Two anchors on a line, so distance along the road equals z, and the expected positions below
  // can be read off directly. There is one roll angle for each anchor.
  return R"({"name":"Road","components":[{"type":"PathCreator","id":"road",
            "fields":{"_anchors":[[0,0,0],[0,0,20]],"_anchorAngles":)" + angles + "}}]}";
}

// Writes the vector as a JSON array, so a table row can supply a scene field.
std::string V(Vector3 v) {
  return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

void Load(testkit::WorldFixture& fx, const std::string& objects) {
  fx.content().Write("scenes/Test.json", R"({"kind":"scene","objects":[)" + objects + "]}");
  std::string error;
  // ASSERT returns from the function it stands in, so a failed load ends this helper and not the
  // test that called it.
  ASSERT_TRUE(fx.world().LoadSceneNow("Test", &error)) << error;
}

void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float eps = 1e-3f) {
  // Compares the distance between the points, so one tolerance covers all three axes together. By
  // default it is a millimetre.
  EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// A group of two trees 3 m apart, the second given its own spot 1 m further.
const char* GroupTemplate = R"({"kind":"template","root":{"name":"Trees","components":[
    {"type":"EnvironmentObjectContainer","fields":{"_distanceBeetwenObjects":3}}],
  "children":[{"name":"A","components":[{"type":"EnvironmentObject"}]},
              {"name":"B","components":[{"type":"EnvironmentObject","fields":{"_position":[0,0,1]}}]}]}})";

}  // namespace

TEST(EnvironmentObject, StandsAtItsDistanceAndOffsetsAlongThePathWrappingPastItsEnd) {
  struct Row {
    Vector3 position, offset;
    Vector3 expected;
    const char* what;
  };
  // In the second row position and offset are added axis by axis: x is -1.5 + 0.5 = -1, y is 0 +
  // 0.5 and z is 5 + 3 = 8. In the third, 25 m on a 20 m road leaves 5.
  for (const Row& row : {Row{{2, 1, 5}, {}, {2, 1, 5}, "on the path"},
                         Row{{-1.5f, 0, 5}, {0.5f, 0.5f, 3}, {-1, 0.5f, 8}, "with a container's offsets"},
                         Row{{0, 0, 25}, {}, {0, 0, 5}, "past the end: wraps to the start"}}) {
    // A new world for each row, so no offset or position carries over from the one before.
    testkit::WorldFixture fx;
    Load(fx, Road() + R"(,{"name":"Tree","components":[{"type":"EnvironmentObject","fields":{"_road":"@road",
                             "_position":)" + V(row.position) + R"(,"_rotation":[0,90,0]}}]})");
    auto* tree = Get<game::EnvironmentObject>(fx, "Tree");
    tree->UpdateLocation(row.offset, {});
    ExpectNear(tree->transform()->position(), row.expected, row.what);
    // The road heads along +Z, which is a heading of 0, so the whole 90 degrees comes from the
    // object's own rotation.
    EXPECT_NEAR(tree->transform()->eulerAngles().y, 90, 1e-2f) << row.what << ": the path's heading plus its own turn";
  }
}

TEST(EnvironmentObject, OnABankedStretchMovesSidewaysLevelWithTheGround) {
  testkit::WorldFixture fx;
  // With a 30 degree roll, 3 m along the tilted right would end at x = 3 * cos 30, about 2.6, and
  // 1.5 m up or down. The expected x = 3 at height 0 rules that out.
  Load(fx, Road("[30,30]") + R"(,{"name":"Lamp","components":[{"type":"EnvironmentObject","fields":{"_road":"@road",
                                   "_position":[3,0,10]}}]})");
  auto* lamp = Get<game::EnvironmentObject>(fx, "Lamp");
  lamp->UpdateLocation({}, {});
  ExpectNear(lamp->transform()->position(), {3, 0, 10}, "not lifted along the tilted right");
  // Only the size of the lean is checked, not its direction, so the test does not depend on which
  // way a positive roll tips.
  EXPECT_GT(std::abs(lamp->transform()->eulerAngles().z), 1.0f) << "it still leans with the road";
}

TEST(EnvironmentObject, WithoutARoadStaysWhereItIs) {
  testkit::WorldFixture fx;
  Load(fx, R"({"name":"Tree","position":[7,0,7],"components":[{"type":"EnvironmentObject","fields":{"_position":[1,0,3]}}]})");
  auto* tree = Get<game::EnvironmentObject>(fx, "Tree");
  // Both the object's own position and this offset would move the tree if they were applied. The
  // offset must not be stored either, as the check on PositionOffset shows.
  tree->UpdateLocation({1, 1, 1}, {});
  ExpectNear(tree->transform()->position(), {7, 0, 7}, "no road");
  ExpectNear(tree->PositionOffset(), {}, "offsets not taken");
}

TEST(EnvironmentObjectContainer, LaysItsChildrenOutInARowFromItsPosition) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Trees.json", GroupTemplate);
  Load(fx, Road() + R"(,{"name":"Street"})");
  const auto* tmpl = engine::Resources::LoadAt<engine::Template>("templates/Trees");
  // The resource path leaves off the .json ending that the file was written with.
  ASSERT_NE(tmpl, nullptr);
  engine::GameObject* copy = engine::Instantiate(tmpl, Find(fx, "Street")->transform());
  auto* group = copy->GetComponent<game::EnvironmentObjectContainer>();
  // The template refers to no road, so the copy cannot be placed until Init supplies one along
  // with the row's starting offset.
  group->Init(Get<engine::PathCreator>(fx, "Road"), {4, 0, 2});
  EXPECT_EQ(group->Count(), 2u) << "its children are listed";
  ExpectNear(copy->transform()->Find("A")->position(), {4, 0, 2}, "first");
  // Along the road: start 2, plus one spacing of 3, plus the tree's own 1, gives 6. The sideways 4
  // is shared by the whole row.
  ExpectNear(copy->transform()->Find("B")->position(), {4, 0, 6}, "second: 3 m further plus its own 1 m");
}

TEST(EnvironmentObjectContainer, WithNothingListedIgnoresNewOffsets) {
  testkit::WorldFixture fx;
  Load(fx, R"({"name":"Empty","components":[{"type":"EnvironmentObjectContainer","fields":{"_positionOffset":[1,2,3]}}]})");
  auto* group = Get<game::EnvironmentObjectContainer>(fx, "Empty");
  // The group has no children, so nothing could move. The call must leave the stored offset alone
  // and not merely skip the layout.
  group->UpdateLocation({9, 9, 9}, {});
  ExpectNear(group->PositionOffset(), {1, 2, 3}, "the old offsets");
}

TEST(EnvironmentSpawner, BuildsOneGroupPerFrameAtItsPositions) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Trees.json", GroupTemplate);
  Load(fx, Road() + R"(,{"name":"Street","id":"street"},
    {"name":"Spawner","components":[{"type":"EnvironmentSpawner","fields":{"_template":"templates/Trees",
       "_roadPath":"@road","_container":"@street",
       "_positions":[[4,0,0],[-4,0,0],[4,0,8],[-4,0,8],[4,0,16]]}}]})");
  auto* spawner = Get<game::EnvironmentSpawner>(fx, "Spawner");
  ASSERT_NE(spawner->Template(), nullptr);
  engine::Transform* street = Find(fx, "Street")->transform();
  std::vector<int> perFrame;
  // One frame more than there are positions, to show that the spawner stops after the last group.
  for (int i = 0; i < 6; ++i) {
    fx.Tick(1, Dt);
    // The counts are running totals. The first is 1 and not 2, so loading the scene alone had
    // built nothing.
    perFrame.push_back(street->childCount());
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  // The first tree has no position of its own, so it stands exactly at the group's entry in the
  // list.
  ExpectNear(street->GetChild(3)->Find("A")->position(), {-4, 0, 8}, "the fourth group");
  // The last group's second tree is 20 m along a 20 m road: back at its start.
  ExpectNear(street->GetChild(4)->Find("B")->position(), {4, 0, 0}, "wrapped");
}

TEST(EnvironmentObjects, MakesItsRowMatchTheCountAndPlacesItAlongThePath) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Lamp.json", R"({"kind":"template","root":{"name":"Lamp"}})");
  Load(fx, Road() + R"(,{"name":"Lamps","components":[{"type":"EnvironmentObjects","fields":{"_road":"@road",
      "_prefab":"templates/Lamp","_count":3,"_offsetBetweenObjects":4,"_offsetPosition":[-3,0.5,2]}}]})");
  auto* row = Get<game::EnvironmentObjects>(fx, "Lamps");
  // Called by hand, so the row can be checked without running a frame first.
  row->Rebuild();
  ASSERT_EQ(row->Objects().size(), 3u);
  // The first lamp stands at the offset's 2 m and the others follow 4 m apart, at z = 2, 6 and 10.
  // The sideways -3 and the height 0.5 are the same for all.
  for (size_t i = 0; i < 3; ++i)
    ExpectNear(row->Objects()[i]->transform()->position(), {-3, 0.5f, 2 + 4.0f * static_cast<float>(i)}, "lamp");
  fx.Tick(1, Dt);
  EXPECT_EQ(Find(fx, "Lamps")->transform()->childCount(), 3) << "rebuilding keeps the copies it has";
  // The count already matches, so this rebuild must add nothing. One that made a new row beside
  // the old would leave 6 children.
  row->Rebuild();
  fx.Tick(1, Dt);
  EXPECT_EQ(Find(fx, "Lamps")->transform()->childCount(), 3);
}
