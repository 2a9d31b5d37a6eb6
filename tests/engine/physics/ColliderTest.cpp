/*
 * Checks colliders directly on the physics world, through ids and definition structs. The tests
 * create colliders alone or on a body, change them while the world runs, and read the result from
 * bounds, resting heights, ray hits, contact events or the error count. Resting heights work as a
 * measure of shape, because the centre of a settled body shows how far its collider reaches down.
 * Where errors are expected, console echo is switched off and the rise in the count is compared.
 */
#include "PhysicsTestKit.h"

#include <engine/platform/Log.h>

using namespace physics_test;

namespace {

// center and extents are the expected world bounds of the collider without a body; extents are
// half sizes.
struct BoundsCase {
  const char* name;
  ColliderShape shape;
  Vector3 scale;
  Quaternion rotation;
  Vector3 center, extents;
};

TEST_F(ZeroGravityFixture, ColliderBoundsFollowShapeScaleAndRotation) {
  // A sphere takes its largest scale axis: 0.5 * 3 = 1.5. The scaled capsule has radius 0.5 * 2 =
  // 1, half height 2 * 2 / 2 = 2, and its offset doubles to x = 2. A capsule whose height is less
  // than twice its radius ends up as a sphere.
  const BoundsCase cases[] = {
      {"scaled box", BoxShape{{0, 1, 0}, {1, 2, 3}}, {2, 1, 1}, {}, {0, 1, 0}, {1, 1, 1.5f}},
      {"turned box", BoxShape{{}, {1, 2, 3}}, {1, 1, 1}, Quaternion::Euler(0, 90, 0), {}, {1.5f, 1, 0.5f}},
      {"stretched sphere", SphereShape{{}, 0.5f}, {1, 3, 1}, {}, {}, {1.5f, 1.5f, 1.5f}},
      {"capsule along z", CapsuleShape{{}, 0.5f, 3, CapsuleDirection::Z}, {1, 1, 1}, {}, {}, {0.5f, 0.5f, 1.5f}},
      {"scaled capsule", CapsuleShape{{1, 0, 0}, 0.5f, 2, CapsuleDirection::Y}, {2, 2, 1}, {}, {2, 0, 0}, {1, 2, 1}},
      {"capsule shorter than wide", CapsuleShape{{}, 1, 1, CapsuleDirection::X}, {1, 1, 1}, {}, {}, {1, 1, 1}},
  };
  BodyId body = Body(BodyType::Kinematic, {10, 0, 0});
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ColliderDef def;
    def.shape = c.shape;
    def.scale = c.scale;
    def.rotation = c.rotation;
    ColliderId alone = world.CreateCollider(def);
    Bounds b = world.GetColliderBounds(alone);
    ExpectNear(b.center, c.center, 1e-4f);
    ExpectNear(b.extents, c.extents, 1e-4f);

    def.body = body;  // the same collider riding a body moves with it
    ColliderId attached = world.CreateCollider(def);
    // The body sits unrotated at x = 10, so the bounds shift by exactly that much.
    ExpectNear(world.GetColliderBounds(attached).center, c.center + Vector3{10, 0, 0}, 1e-4f);
    world.DestroyCollider(alone);
    world.DestroyCollider(attached);
  }
}

MeshData Quad(float half) {
  MeshData mesh;
  mesh.vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  mesh.submeshes = {{0, 1, 2, 0, 2, 3}};
  return mesh;
}

TEST_F(PhysicsFixture, MeshColliderCarriesBodiesAndDropsBadTriangles) {
  MeshData road = Quad(5);
  // The mesh has four vertices, so index 99 is out of range. That triangle must be dropped with
  // one error while the two good ones still carry the crate.
  road.submeshes[0].insert(road.submeshes[0].end(), {0, 1, 99});  // a broken triangle
  Log::SetConsoleEcho(false);
  int errors = Log::ErrorCount();
  ColliderDef def;
  // The shape holds a pointer, so road has to stay alive until CreateCollider has returned.
  def.shape = TriangleMeshShape{&road};
  def.userData = Tag("road");
  BodyId roadBody = Body(BodyType::Kinematic, {0, 0, 0});
  def.body = roadBody;
  world.CreateCollider(def);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  Log::SetConsoleEcho(true);
  road = {};  // the world keeps its own copy

  BodyId crate = Body(BodyType::Dynamic, {0, 2, 0});
  Box(crate, "crate");
  Run(75);
  EXPECT_NEAR(world.GetBodyPosition(crate).y, 0.5f, 0.03f);
  EXPECT_EQ(log.Count("CollisionEnter", ContactLog::Pair("crate", "road")), 1);
}

TEST_F(PhysicsFixture, DisabledColliderNeitherCollidesNorIsFound) {
  ColliderId ground = Ground();
  BodyId crate = Body(BodyType::Dynamic, {0, 0.5f, 0});
  Box(crate, "crate");
  Run(5);
  world.SetColliderEnabled(ground, false);
  // At y = -0.5 the ray runs below the crate, whose underside is at 0, so only the ground could
  // have been hit.
  EXPECT_FALSE(world.Raycast({0, -0.5f, 3}, {0, 0, -1}, 10, nullptr));
  Run(25);
  // The crate was resting, so it has to notice that its support is gone and start falling.
  EXPECT_LT(world.GetBodyPosition(crate).y, -0.5f);
  EXPECT_EQ(log.Count("CollisionExit", ContactLog::Pair("crate", "ground")), 0) << "the pair ends silently";
  world.SetColliderEnabled(ground, true);
  EXPECT_TRUE(world.Raycast({0, -0.5f, 3}, {0, 0, -1}, 10, nullptr));
}

// The upper piece starts 1.2 m above the lower one. If debris collides it settles on top at 1.5,
// otherwise it passes through and both end at 0.5. The ground keeps its default layer and holds
// them either way.
TEST(ColliderLayers, DebrisIgnoresDebrisOnlyWhenTheLayersSaySo) {
  struct Case {
    bool debrisCollides;
    float topRestsAt;
  } cases[] = {{true, 1.5f}, {false, 0.5f}};
  constexpr int kDebris = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debrisCollides);
    // A fresh world per case keeps the layer rule and the fallen pieces out of the next one.
    PhysicsWorld world;
    world.SetLayerCollision(kDebris, kDebris, c.debrisCollides);
    ColliderDef ground;
    ground.shape = BoxShape{{}, {20, 1, 20}};
    ground.position = {0, -0.5f, 0};
    world.CreateCollider(ground);
    BodyId pieces[2];
    for (int i = 0; i < 2; ++i) {
      BodyDef def;
      def.position = {0, 0.5f + 1.2f * i, 0};
      def.constraints = BodyConstraints::FreezeRotation;
      pieces[i] = world.CreateBody(def);
      ColliderDef box;
      box.body = pieces[i];
      box.layer = kDebris;
      world.CreateCollider(box);
    }
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    EXPECT_NEAR(world.GetBodyPosition(pieces[1]).y, c.topRestsAt, 0.05f);
  }
}

TEST_F(PhysicsFixture, ResizingAColliderAtRunTimeReshapesItsBody) {
  Ground();
  BodyId body = Body(BodyType::Dynamic, {0, 0.5f, 0});
  world.SetConstraints(body, BodyConstraints::FreezeRotation);
  ColliderDef def;
  def.shape = CapsuleShape{{}, 0.5f, 2, CapsuleDirection::Y};
  def.body = body;
  def.userData = Tag("monster");
  ColliderId capsule = world.CreateCollider(def);
  Run(50);
  EXPECT_NEAR(world.GetBodyPosition(body).y, 1.0f, 0.03f);
  // Growing from the same centre puts the lower end 1 m into the ground, and the contacts must
  // push the body up to its new resting height of 2.
  world.SetColliderShape(capsule, CapsuleShape{{}, 1.0f, 4, CapsuleDirection::Y});
  Run(50);
  EXPECT_NEAR(world.GetBodyPosition(body).y, 2.0f, 0.03f);
  // Half scale brings the height from 4 back to 2. The lower end is now 1 m above the ground, so
  // the body has to fall to rest at 1 again.
  world.SetColliderScale(capsule, {0.5f, 0.5f, 0.5f});
  Run(75);
  EXPECT_NEAR(world.GetBodyPosition(body).y, 1.0f, 0.03f);
}

TEST_F(PhysicsFixture, StaticColliderMovedOntoABodyFallsWithIt) {
  Ground();
  ColliderId lid = Box({}, "lid", {1, 0.2f, 1}, {5, 5, 5});
  BodyId crate = Body(BodyType::Dynamic, {0, 3, 0});
  Box(crate, "crate");
  // The pose is relative to the crate and replaces the old place at (5, 5, 5). The offset 0.6 is
  // half the crate plus half the lid, so with the crate at rest at 0.5 the lid's centre is at 1.1.
  world.SetColliderBody(lid, crate, {0, 0.6f, 0}, {});
  EXPECT_EQ(world.GetColliderBody(lid), crate);
  Run(100);
  ExpectNear(world.GetColliderBounds(lid).center, {0, 1.1f, 0}, 0.05f);
}

TEST_F(PhysicsFixture, StaleIdsAreRejectedWithAnErrorAndNeverRevived) {
  Log::SetConsoleEcho(false);
  BodyId body = Body(BodyType::Dynamic, {0, 1, 0});
  ColliderId box = Box(body, "box");
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  EXPECT_FALSE(world.IsValid(box)) << "colliders go with their body";
  BodyId reused = Body(BodyType::Dynamic, {0, 2, 0});
  // The freed slot is used again, so the index alone can't tell the two ids apart. The old id must
  // still fail the check, or its holder would move a stranger's body.
  EXPECT_EQ(reused.index1, body.index1);
  EXPECT_FALSE(world.IsValid(body));

  int errors = Log::ErrorCount();
  world.AddForce(body, {1, 0, 0});
  world.SetColliderEnabled(box, false);
  ColliderDef onStale;
  onStale.body = body;
  EXPECT_TRUE(world.CreateCollider(onStale).IsNull());
  // A stale id reads as the zero position. This call logs an error too, making four with the three
  // calls above.
  ExpectNear(world.GetBodyPosition(body), {}, 0);
  EXPECT_EQ(Log::ErrorCount(), errors + 4);
  Log::SetConsoleEcho(true);
  // No step has run, so the new body in the same slot must still be exactly where it was created.
  ExpectNear(world.GetBodyPosition(reused), {0, 2, 0}, 1e-6f);
}

}  // namespace
