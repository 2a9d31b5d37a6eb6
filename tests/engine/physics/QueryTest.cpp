/*
 * Checks ray casts and sphere, box and capsule overlaps against colliders at known places, so
 * expected hits and distances follow from plain geometry. A filter pairs a layer mask with a flag
 * that lets triggers in; the default one skips triggers. Hits are identified by the name stored as
 * collider user data, and overlap results are sorted by name before comparison because their order
 * is not part of what is tested. Most tests query without stepping first, so colliders must be
 * visible to queries as soon as they are created.
 */
#include "PhysicsTestKit.h"

#include <functional>

using namespace physics_test;

namespace {

struct QueryFixture : ZeroGravityFixture {
  QueryFixture() {
    ColliderDef near;
    near.position = {0, 0, 3};
    near.layer = 1;
    near.userData = Tag("near");
    world.CreateCollider(near);
    ColliderDef far = near;
    far.position = {0, 0, 6};
    far.layer = 2;
    far.userData = Tag("far");
    world.CreateCollider(far);
    ColliderDef zone = near;
    zone.position = {0, 0, 1.5f};
    zone.shape = BoxShape{{}, {1, 1, 0.2f}};
    zone.isTrigger = true;
    zone.layer = 0;
    zone.userData = Tag("zone");
    world.CreateCollider(zone);
  }
};

TEST_F(QueryFixture, RaycastFindsTheNearestColliderThatPassesTheFilter) {
  struct Case {
    QueryFilter filter;
    std::string hit;
    float distance;
  } cases[] = {
      {{}, "near", 2.5f},
      {{LayerMask(1u << 2), false}, "far", 5.5f},
      {{kAllLayers, true}, "zone", 1.4f},
      {{LayerMask(1u << 5), true}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    RaycastHit hit;
    // The direction has length 2, yet distances are expected in metres: the face of "near" is at 3
    // - 0.5 = 2.5, not 1.25.
    bool found = world.Raycast({0, 0, 0}, {0, 0, 2}, 100, &hit, c.filter);
    ASSERT_EQ(found, !c.hit.empty());
    if (!found) continue;
    EXPECT_EQ(NameOf(hit.colliderUserData), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.point, {0, 0, c.distance}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
  }
  // The zone at 1.4 m is within range but is a trigger, so the default filter passes over it. The
  // hit pointer may be null when just the answer matters.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, nullptr)) << "the near box starts at 2.5 m";
}

TEST_F(ZeroGravityFixture, RaycastNamesTheChildColliderOfACompoundBody) {
  BodyId body = Body(BodyType::Dynamic, {0, 0, 0});
  world.SetBodyUserData(body, Tag("car"));
  Box(body, "left door", {1, 1, 1}, {-1, 0, 0});
  Box(body, "right door", {1, 1, 1}, {1, 0, 0});
  RaycastHit hit;
  // The doors span x = 0.5 to 1.5 and -1.5 to -0.5, so a ray straight down at x = 1 or -1 can meet
  // just one of them.
  ASSERT_TRUE(world.Raycast({1, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(NameOf(hit.colliderUserData), "right door");
  EXPECT_EQ(NameOf(hit.bodyUserData), "car");
  EXPECT_EQ(hit.body, body);
  ASSERT_TRUE(world.Raycast({-1, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(NameOf(hit.colliderUserData), "left door");
}

TEST_F(PhysicsFixture, QueriesSeeBodiesWhereTheLastStepLeftThem) {
  BodyDef def;
  def.position = {0, 10, 0};
  def.linearVelocity = {0, -50, 0};  // 1 m per step
  BodyId rock = world.CreateBody(def);
  Box(rock, "rock");
  Run(3);
  float y = world.GetBodyPosition(rock).y;
  ASSERT_LT(y, 7.5f);
  RaycastHit hit;
  // After three steps the rock is near y = 6.98. A query still using its starting pose, 9.5 to
  // 10.5, would miss it.
  ASSERT_TRUE(world.Raycast({5, y, 0}, {-1, 0, 0}, 10, &hit));
  EXPECT_EQ(NameOf(hit.colliderUserData), "rock");
  std::vector<OverlapHit> found;
  // The sphere lies wholly inside the box, 0.4 m from its faces, and must still count as an
  // overlap.
  EXPECT_EQ(world.OverlapSphere({0, y, 0}, 0.1f, found), 1);
}

TEST_F(QueryFixture, OverlapSphereListsEachOverlappingColliderOnce) {
  BodyId body = Body(BodyType::Kinematic, {0, 0, -3});
  Box(body, "a", {1, 1, 1}, {-0.5f, 0, 0});
  Box(body, "b", {1, 1, 1}, {0.5f, 0, 0});
  std::vector<OverlapHit> hits;
  // The two boxes meet at x = 0, under the sphere's centre. Both belong to one body, but hits are
  // counted per collider.
  EXPECT_EQ(world.OverlapSphere({0, 0, -3}, 0.3f, hits), 2);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(NameOf(h.colliderUserData));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(hits[0].body, body);

  hits.clear();
  // The sphere reaches z = 3.3, past the front of "near" at 2.5 but short of "far" at 5.5.
  EXPECT_EQ(world.OverlapSphere({0, 0, 1.5f}, 1.8f, hits), 1) << "the trigger is skipped, near is touched";
  EXPECT_EQ(NameOf(hits[0].colliderUserData), "near");
  EXPECT_EQ(world.OverlapSphere({0, 0, 1.5f}, 1.8f, hits, {kAllLayers, true}), 2);
  EXPECT_EQ(world.OverlapSphere({0, 20, 0}, 1, hits), 0);
}

TEST_F(QueryFixture, BoxAndCapsuleOverlapsFindWhatTheirShapeTouches) {
  // near: unit box at z = 3 (layer 1); far: at z = 6 (layer 2); zone: thin trigger at z = 1.5.
  struct Case {
    const char* what;
    // Box queries take half extents: centre z = 2.3 with half depth 0.25 reaches 2.55 and touches
    // "near", while centre 2.1 stops at 2.35.
    std::function<int(std::vector<OverlapHit>&)> query;
    std::vector<std::string> hits;
  } cases[] = {
      {"box reaching near", [&](auto& out) { return world.OverlapBox({0, 0, 2.3f}, {0.5f, 0.5f, 0.25f}, {}, out); }, {"near"}},
      {"box short of near", [&](auto& out) { return world.OverlapBox({0, 0, 2.1f}, {0.5f, 0.5f, 0.25f}, {}, out); }, {}},
      // Turned 45 degrees about Y, its corner reaches 0.53 m along Z instead of 0.25.
      {"turned box", [&](auto& out) {
         // The reach is 0.5 x 0.707 + 0.25 x 0.707 = 0.53, so it gets to z = 2.53. Unturned it
         // would end at 2.25 and miss.
         return world.OverlapBox({0, 0, 2.0f}, {0.5f, 0.5f, 0.25f}, Quaternion::Euler(0, 45, 0), out);
       }, {"near"}},
      {"box over both", [&](auto& out) { return world.OverlapBox({0, 0, 4.5f}, {0.2f, 0.2f, 2}, {}, out); }, {"far", "near"}},
      {"box, layer 2 only", [&](auto& out) {
         return world.OverlapBox({0, 0, 4.5f}, {0.2f, 0.2f, 2}, {}, out, {LayerMask(1u << 2), false});
       }, {"far"}},
      {"capsule along z", [&](auto& out) { return world.OverlapCapsule({0, 0, 0}, {0, 0, 4}, 0.3f, out); }, {"near"}},
      {"capsule with triggers", [&](auto& out) {
         return world.OverlapCapsule({0, 0, 0}, {0, 0, 4}, 0.3f, out, {kAllLayers, true});
       }, {"near", "zone"}},
      {"capsule passing beside", [&](auto& out) { return world.OverlapCapsule({1.2f, 0, 0}, {1.2f, 0, 8}, 0.3f, out); }, {}},
      {"capsule as a point", [&](auto& out) { return world.OverlapCapsule({0, 0, 6}, {0, 0, 6}, 0.1f, out); }, {"far"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<OverlapHit> out;
    EXPECT_EQ(c.query(out), int(c.hits.size()));
    std::vector<std::string> names;
    for (auto& h : out) names.push_back(NameOf(h.colliderUserData));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.hits);
  }
}

TEST_F(PhysicsFixture, RebalancingTheBroadphaseKeepsEveryQueryAnswer) {
  // Four columns at x = 0, 3, 6 and 9, with one building per metre of z. The query box covers z =
  // 130 to 170 across all four columns, which gives at least 41 hits.
  for (int i = 0; i < 300; ++i) Box({}, "building", {2, 3, 2}, {float(i % 4) * 3, 1.5f, float(i)});
  std::vector<OverlapHit> before, after;
  world.OverlapBox({4.5f, 1.5f, 150}, {5, 1, 20}, {}, before);
  world.OptimizeBroadphase();
  EXPECT_EQ(world.Stats().broadphaseRebalances, 1);
  world.OverlapBox({4.5f, 1.5f, 150}, {5, 1, 20}, {}, after);
  EXPECT_EQ(after.size(), before.size());
  EXPECT_GT(after.size(), 30u);
  RaycastHit hit;
  // The column at x = 3 starts with i = 1, whose front face is at z = 0, so the ray meets it after
  // 5 m.
  EXPECT_TRUE(world.Raycast({3, 1, -5}, {0, 0, 1}, 20, &hit));
}

}  // namespace
