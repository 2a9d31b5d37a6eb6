// A collider whose scale changes (the monster growing every smash) is resized in place: its
// body is neither rebuilt nor re-inserted, and its contacts go on.
#include "PhysicsTestKit.h"

namespace {

using namespace physics_test;

// The fifth point lies inside the tetrahedron of the other four, so it adds nothing to the bounds.
// The hull case gets a pointer into this vector, which at namespace scope stays valid while the
// tests run.
const std::vector<Vector3> kHullPoints = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}, {0, 0.2f, 0}};

struct ShapeCase {
  const char* name;
  ColliderShape shape;
  Vector3 scale;
};

class RescaleTable : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

// Reaches the same scale by two routes, resizing an existing collider and creating one with the
// scale in its def, and expects equal bounds. The counters are read before the second collider
// exists, so its creation can't disturb them.
TEST_P(RescaleTable, GivesTheBoundsOfAFreshShapeWithoutBuildingOne) {
  const ShapeCase& c = GetParam();
  BodyId body = Body(BodyType::Dynamic, {0, 5, 0});
  ColliderDef def;
  def.shape = c.shape;
  def.body = body;
  ColliderId resized = world.CreateCollider(def);
  const PhysicsStats before = world.Stats();
  world.SetColliderScale(resized, c.scale);
  EXPECT_EQ(world.Stats().shapeBuilds, before.shapeBuilds);
  EXPECT_EQ(world.Stats().broadphaseInsertions, before.broadphaseInsertions);
  EXPECT_EQ(world.Stats().inPlaceResizes, before.inPlaceResizes + 1);

  // The second body takes the same position because the bounds are compared with their centres.
  def.body = Body(BodyType::Dynamic, {0, 5, 0});
  def.scale = c.scale;
  ColliderId fresh = world.CreateCollider(def);
  Bounds a = world.GetColliderBounds(resized), b = world.GetColliderBounds(fresh);
  ExpectNear(a.center, b.center, 1e-4f);
  ExpectNear(a.extents, b.extents, 1e-4f);
}

// The box is 1 x 2 x 1 with its centre 0.5 up, so its scale makes it 2 x 1 x 3 with the centre
// 0.25 up.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RescaleTable,
    ::testing::Values(ShapeCase{"boxNonUniform", BoxShape{{0, 0.5f, 0}, {1, 2, 1}}, {2, 0.5f, 3}},
                      ShapeCase{"sphere", SphereShape{{}, 0.5f}, {1, 3, 2}},
                      ShapeCase{"capsuleUniform", CapsuleShape{{}, 0.5f, 2, CapsuleDirection::Y}, {1.7f, 1.7f, 1.7f}},
                      ShapeCase{"capsuleTaller", CapsuleShape{{}, 0.5f, 2, CapsuleDirection::Z}, {1, 1, 2.5f}},
                      ShapeCase{"hull", ConvexHullShape{kHullPoints.data(), int(kHullPoints.size())}, {2, 1, 0.5f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AGrowingBodyKeepsStandingOnTheGroundWithoutAnExitOrARebuild) {
  Ground();
  BodyId monster = Body(BodyType::Dynamic, {0, 1, 0});
  // With rotation frozen the capsule stays upright, so its centre rests at half its height, which
  // the y checks rely on.
  world.SetConstraints(monster, BodyConstraints::FreezeRotation);
  ColliderDef def;
  def.shape = CapsuleShape{{}, 0.5f, 2, CapsuleDirection::Y};
  def.body = monster;
  def.userData = Tag("monster");
  ColliderId capsule = world.CreateCollider(def);
  Run(30);
  const PhysicsStats before = world.Stats();
  for (int i = 1; i <= 10; ++i) {
    float s = 1 + 0.1f * i;  // a growth step every few frames
    world.SetColliderScale(capsule, {s, s, s});
    Run(3);
  }
  Run(40);
  EXPECT_EQ(world.Stats().shapeBuilds, before.shapeBuilds);
  EXPECT_EQ(world.Stats().broadphaseInsertions, before.broadphaseInsertions);
  // At scale 2 the capsule is 4 high, so its centre rests 2 above the ground.
  EXPECT_NEAR(world.GetBodyPosition(monster).y, 2.0f, 0.03f) << "pushed up by the ground as it grew";
  // A contact lost during a resize would add a CollisionExit here.
  EXPECT_EQ(log.Sequence(ContactLog::Pair("ground", "monster")),
            (std::vector<std::string>{"CollisionEnter", "CollisionStay"}));

  // Shrinking lets it fall back at once: no contact point from the old size holds it up.
  world.SetColliderScale(capsule, {1, 1, 1});
  Run(50);
  EXPECT_NEAR(world.GetBodyPosition(monster).y, 1.0f, 0.03f);
}

TEST_F(ZeroGravityFixture, AGrowingTriggerStartsOverlappingWhatItNowReaches) {
  BodyId body = Body(BodyType::Kinematic, {0, 0, 0});
  ColliderDef def;
  def.shape = SphereShape{{}, 0.5f};
  def.body = body;
  def.isTrigger = true;
  def.userData = Tag("reach");
  ColliderId reach = world.CreateCollider(def);
  Box({}, "prop", {1, 1, 1}, {2, 0, 0});
  // At radius 0.5 the sphere ends 1 short of the prop's near face, so no event may come yet.
  Run(3);
  EXPECT_EQ(log.CountInvolving("reach"), 0);
  world.SetColliderScale(reach, {4, 4, 4});  // radius 2 now reaches the prop's face at 1.5
  Run(2);
  EXPECT_EQ(log.Count("TriggerEnter", ContactLog::Pair("reach", "prop")), 1);
}

}  // namespace
