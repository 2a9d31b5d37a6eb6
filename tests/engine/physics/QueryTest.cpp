#include "PhysicsTestKit.h"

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
    bool found = world.Raycast({0, 0, 0}, {0, 0, 2}, 100, &hit, c.filter);
    ASSERT_EQ(found, !c.hit.empty());
    if (!found) continue;
    EXPECT_EQ(NameOf(hit.colliderUserData), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.point, {0, 0, c.distance}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
  }
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, nullptr)) << "the near box starts at 2.5 m";
}

TEST_F(ZeroGravityFixture, RaycastNamesTheChildColliderOfACompoundBody) {
  BodyId body = Body(BodyType::Dynamic, {0, 0, 0});
  world.SetBodyUserData(body, Tag("car"));
  Box(body, "left door", {1, 1, 1}, {-1, 0, 0});
  Box(body, "right door", {1, 1, 1}, {1, 0, 0});
  RaycastHit hit;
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
  ASSERT_TRUE(world.Raycast({5, y, 0}, {-1, 0, 0}, 10, &hit));
  EXPECT_EQ(NameOf(hit.colliderUserData), "rock");
  std::vector<OverlapHit> found;
  EXPECT_EQ(world.OverlapSphere({0, y, 0}, 0.1f, found), 1);
}

TEST_F(QueryFixture, OverlapSphereListsEachOverlappingColliderOnce) {
  BodyId body = Body(BodyType::Kinematic, {0, 0, -3});
  Box(body, "a", {1, 1, 1}, {-0.5f, 0, 0});
  Box(body, "b", {1, 1, 1}, {0.5f, 0, 0});
  std::vector<OverlapHit> hits;
  EXPECT_EQ(world.OverlapSphere({0, 0, -3}, 0.3f, hits), 2);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(NameOf(h.colliderUserData));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(hits[0].body, body);

  hits.clear();
  EXPECT_EQ(world.OverlapSphere({0, 0, 1.5f}, 1.8f, hits), 1) << "the trigger is skipped, near is touched";
  EXPECT_EQ(NameOf(hits[0].colliderUserData), "near");
  EXPECT_EQ(world.OverlapSphere({0, 0, 1.5f}, 1.8f, hits, {kAllLayers, true}), 2);
  EXPECT_EQ(world.OverlapSphere({0, 20, 0}, 1, hits), 0);
}

}  // namespace
