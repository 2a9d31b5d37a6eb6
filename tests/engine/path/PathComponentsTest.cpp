// The path and road-mesh components on scene objects.
#include <engine/core/Serialization.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/path/PathCreator.h>
#include <engine/path/RoadMeshCreator.h>
#include <gtest/gtest.h>

#include "PathFixtures.h"
#include "testkit/WorldFixture.h"

using namespace engine;
using pathtest::Near;

namespace {

// A straight 10 m part whose object stands at x = 10, turned to face +X, under a parent.
const char* kRoadScene = R"({"kind": "scene", "objects": [{"name": "Road", "children": [
  {"name": "Part", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [
    {"type": "PathCreator", "fields": {"_anchors": [[0, 0, 0], [0, 0, 10]], "_spacing": 0.25}},
    {"type": "RoadMeshCreator", "fields": {"_roadWidth": 3, "_thickness": 0.5, "_roadMaterial": "RoadTop",
                                           "_undersideMaterial": "RoadSide", "_roadColor": [1, 0, 0, 1]}}]}]}]})";

// Loads the scene above and hands each test the part carrying both components. The scene owns the
// part, so the pointer is good only while the fixture and its scene live.
struct RoadWorld {
  testkit::WorldFixture fx;
  GameObject* part = nullptr;
  RoadWorld() {
    // The scene has to be in the content store before it can be loaded by name.
    fx.content().Write("scenes/Road.json", kRoadScene);
    // A constructor cannot use ASSERT_TRUE, because that macro returns a value-less result from
    // the function, so a failed load is reported with EXPECT_TRUE.
    EXPECT_TRUE(fx.world().LoadSceneNow("Road"));
    part = fx.world().activeScene()->roots()[0]->transform()->Find("Part")->gameObject();
  }
};

Vector3 MeshSize(const MeshData& mesh) { return mesh.bounds().size(); }

}  // namespace

TEST(PathCreator, LooksUpPointsAndRotationsInWorldSpaceAndFollowsItsObjectAndParents) {
  RoadWorld w;
  auto* path = w.part->GetComponent<PathCreator>();
  EXPECT_NEAR(path->path().Length(), 10.0f, 1e-3f);
  // Local (0, 0, 4) turned 90 degrees about Y becomes (4, 0, 0), and the part's position adds 10
  // along X.
  EXPECT_TRUE(Near(path->path().GetPointAtDistance(4, EndOfPathInstruction::Stop), {14, 0, 0}, 1e-3f));
  Vector3 forward = path->path().GetRotationAtDistance(4, EndOfPathInstruction::Stop) * Vector3::forward();
  EXPECT_TRUE(Near(forward, {1, 0, 0}, 1e-3f));

  // The moves build on one another, so their order matters. After the first, the point is (4, 2,
  // 0). Doubling the scale doubles the length, but 4 is still measured in world metres, so the
  // point stays. The parent's shift adds 5 along Z, and its turn of -90 degrees cancels the part's
  // 90, leaving the path along +Z: (0, 2, 5 + 4).
  struct Move {
    const char* what;
    void (*apply)(GameObject* part);
    Vector3 pointAt4;
    float length;
  } moves[] = {
      {"object moved", [](GameObject* p) { p->transform()->SetLocalPosition({0, 2, 0}); }, {4, 2, 0}, 10},
      {"object scaled", [](GameObject* p) { p->transform()->SetLocalScale({2, 2, 2}); }, {4, 2, 0}, 20},
      {"parent moved", [](GameObject* p) { p->transform()->parent()->SetPosition({0, 0, 5}); }, {4, 2, 5}, 20},
      {"parent turned back", [](GameObject* p) { p->transform()->parent()->SetEulerAngles({0, -90, 0}); },
       {0, 2, 9}, 20},
  };
  for (const Move& m : moves) {
    m.apply(w.part);
    EXPECT_NEAR(path->path().Length(), m.length, 2e-3f) << m.what;
    EXPECT_TRUE(Near(path->path().GetPointAtDistance(4, EndOfPathInstruction::Stop), m.pointAt4, 2e-3f)) << m.what;
  }
}

TEST(PathCreator, EditsInCodeReachTheSamplesAndSurviveCopying) {
  RoadWorld w;
  auto* path = w.part->GetComponent<PathCreator>();
  // Reading the length before the edit makes sure samples already exist, so stale ones would show
  // up in the next check.
  EXPECT_NEAR(path->path().Length(), 10.0f, 1e-3f);
  path->EditBezierPath().SetAnchorPosition(1, {0, 0, 20});
  EXPECT_NEAR(path->path().Length(), 20.0f, 1e-3f);

  // Hand-shaped handles: a copy keeps them, and keeps the edit above.
  path->EditBezierPath().AddAnchor({0, 0, 30});
  // Free mode comes first so that the handle set next stays where it is put. Point 4 is the
  // outgoing handle of anchor 1, which is point 3.
  path->EditBezierPath().SetMode(ControlMode::Free);
  path->EditBezierPath().SetPoint(4, {3, 0, 22});
  GameObject* copy = Instantiate(w.part);
  const BezierPath& a = path->bezierPath();
  const BezierPath& b = copy->GetComponent<PathCreator>()->bezierPath();
  // The loop below indexes both paths by the first one's count, so a mismatch has to stop the test
  // here.
  ASSERT_EQ(b.NumPoints(), a.NumPoints());
  EXPECT_EQ(b.Mode(), ControlMode::Free);
  for (int i = 0; i < a.NumPoints(); ++i) EXPECT_TRUE(Near(b.GetPoint(i), a.GetPoint(i), 1e-5f)) << "point " << i;
  // The copy sits at the scene root, in the parent's place, with the same local pose.
  EXPECT_NEAR(copy->GetComponent<PathCreator>()->path().Length(), path->path().Length(), 1e-3f);
}

TEST(PathCreator, HandlesThatDoNotFitTheSegmentsAreLoggedAndPlacedAutomatically) {
  testkit::WorldFixture fx;
  // Three anchors on an open path make two segments, which take four handles, but one is given.
  // The anchors are still used.
  fx.content().Write("scenes/Bad.json", R"({"kind": "scene", "objects": [{"name": "P", "components": [
    {"type": "PathCreator", "fields": {"_anchors": [[0, 0, 0], [0, 0, 5], [5, 0, 10]], "_handles": [[0, 0, 1]]}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Bad"));
  auto* path = fx.world().activeScene()->roots()[0]->GetComponent<PathCreator>();
  EXPECT_EQ(path->bezierPath().Mode(), ControlMode::Automatic);
  EXPECT_EQ(path->bezierPath().NumAnchors(), 3);
  EXPECT_EQ(fx.errorCount(), 1);
}

TEST(RoadMeshCreator, BuildsAlongThePathWhenCreatedAndAgainOnRebuild) {
  RoadWorld w;
  auto* road = w.part->GetComponent<RoadMeshCreator>();
  // Local space of the part: along +Z, as wide as set, as thick as set.
  Vector3 size = MeshSize(road->mesh());
  // The part's turn towards +X does not show in these sizes: the mesh stays in the part's own
  // space, with its width along X and its length along Z.
  EXPECT_NEAR(size.x, 3.0f, 1e-3f);
  EXPECT_NEAR(size.y, 0.5f, 1e-3f);
  EXPECT_NEAR(size.z, 10.0f, 1e-3f);
  EXPECT_EQ(road->roadMaterial(), "RoadTop");
  EXPECT_EQ(road->roadColor(), Color(1, 0, 0, 1));

  int rebuilt = 0;
  // The subscription comes after the first build, so the counter sees later rebuilds only.
  road->MeshRebuilt.Subscribe([&] { ++rebuilt; });
  // The path's far end, the width and the material all change before a single rebuild, which must
  // pick up the three together and raise the event once.
  w.part->GetComponent<PathCreator>()->EditBezierPath().SetAnchorPosition(1, {0, 0, 6});
  road->SetRoadWidth(5);
  road->SetRoadMaterial("Lava");
  EXPECT_NEAR(MeshSize(road->mesh()).z, 10.0f, 1e-3f) << "nothing changes before the rebuild";
  // The returned mesh is the new one: 5 wide as set, and 6 long because the far anchor moved from
  // z = 10 to z = 6.
  size = MeshSize(road->Rebuild());
  EXPECT_EQ(rebuilt, 1);
  EXPECT_NEAR(size.x, 5.0f, 1e-3f);
  EXPECT_NEAR(size.z, 6.0f, 1e-3f);
  EXPECT_EQ(road->roadMaterial(), "Lava");
  // None of the edits or builds may log an error on a properly set up part.
  EXPECT_EQ(w.fx.errorCount(), 0);
}

TEST(RoadMeshCreator, WithoutAPathBesideItTheMeshIsEmptyAndTheMistakeLoggedOnce) {
  testkit::WorldFixture fx;
  auto* road = GameObject::Create("Lonely")->AddComponent<RoadMeshCreator>();
  // This explicit build comes on top of adding the component, yet the test expects one error in
  // total.
  road->Rebuild();
  EXPECT_TRUE(road->mesh().vertices.empty());
  // Both submeshes exist even when empty, so code that indexes the road or the underside needs no
  // special case. ASSERT_EQ is the last guard before the error count.
  ASSERT_EQ(road->mesh().submeshes.size(), 2u);
  EXPECT_EQ(fx.errorCount(), 1);
}
