// Parked bodies (debris waiting for its building) cost nothing and meet nothing; releasing
// one makes it a dynamic body on its layer with its velocity and spin, in place.
#include "PhysicsTestKit.h"

namespace {

using namespace physics_test;

// Differs from layer 0, where the building and Ground() are, so a test can switch off collisions
// between debris and them without affecting debris against debris.
constexpr int kDebrisLayer = 9;

// Adds a builder for parked pieces to the fixture with gravity. The bits of a piece's index give
// its place: bit 0 is the X side, bit 1 the Y side, bit 2 the Z side. So pieces[0] is the low
// corner and pieces[2] sits 1 m directly above it.
struct ParkFixture : PhysicsFixture {
  /// A 2 x 2 x 2 block of parked cubes standing inside a static "building".
  std::vector<BodyId> ParkedBlock(Vector3 centre) {
    Box({}, "building", {2, 2, 2}, centre);
    std::vector<BodyId> pieces;
    for (int i = 0; i < 8; ++i) {
      BodyDef def;
      def.parked = true;
      def.position = centre + Vector3{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
      BodyId body = world.CreateBody(def);
      ColliderDef box;
      // Cubes of 0.9 m at 1 m spacing leave 0.1 m between neighbours. Their half size, 0.45 m,
      // gives the resting heights expected below.
      box.shape = BoxShape{{}, {0.9f, 0.9f, 0.9f}};
      box.body = body;
      box.userData = Tag("piece");
      world.CreateCollider(box);
      pieces.push_back(body);
    }
    return pieces;
  }
};

TEST_F(ParkFixture, ParkedBodiesStayPutMakeNoPairsAndAreNotWalkedPerStep) {
  Ground();
  std::vector<BodyId> pieces = ParkedBlock({0, 1, 0});
  Run(30);
  EXPECT_EQ(world.BroadphasePairCount(), 0) << "parked cubes touch each other, the building and the ground";
  EXPECT_EQ(world.MovingBodyCount(), 0);
  for (BodyId p : pieces) {
    EXPECT_TRUE(world.IsParked(p));
    EXPECT_FALSE(world.IsAwake(p));
  }
  // Index 0 has no bits set, so it stands at the centre minus 0.5 on each axis. A body under
  // gravity would have fallen about 1.8 m in these 30 steps.
  ExpectNear(world.GetBodyPosition(pieces[0]), {-0.5f, 0.5f, -0.5f}, 1e-5f);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ParkFixture, ReleaseMakesADynamicBodyWithItsVelocityImpulseAndSpinInOneInsertion) {
  world.SetLayerCollision(kDebrisLayer, 0, false);  // debris passes through layer 0 ...
  Ground();
  ColliderDef floor;  // ... and lands on this floor on its own layer
  floor.shape = BoxShape{{}, {20, 1, 20}};
  floor.position = {0, -10.5f, 0};
  floor.layer = kDebrisLayer;
  floor.userData = Tag("debrisFloor");
  world.CreateCollider(floor);
  std::vector<BodyId> pieces = ParkedBlock({0, 1, 0});
  Run(5);
  // Taken after the block is built and stepped, and compared before the next step, so the
  // differences count the work of ReleaseBody alone.
  const PhysicsStats before = world.Stats();

  ReleaseDef release;
  release.layer = kDebrisLayer;
  release.linearVelocity = {1, 0, 0};
  release.impulse = {0, 2, 0};  // mass 1: +2 m/s up
  release.angularVelocity = {0, 3, 0};
  world.ReleaseBody(pieces[0], release);

  EXPECT_EQ(world.Stats().broadphaseInsertions, before.broadphaseInsertions + 1) << "one add";
  EXPECT_EQ(world.Stats().broadphaseRemovals, before.broadphaseRemovals) << "and no remove";
  EXPECT_EQ(world.Stats().shapeBuilds, before.shapeBuilds) << "nor a rebuilt shape";
  EXPECT_FALSE(world.IsParked(pieces[0]));
  EXPECT_EQ(world.GetBodyType(pieces[0]), BodyType::Dynamic);
  EXPECT_EQ(world.MovingBodyCount(), 1);
  ExpectNear(world.GetLinearVelocity(pieces[0]), {1, 2, 0}, 1e-5f);
  ExpectNear(world.GetAngularVelocity(pieces[0]), {0, 3, 0}, 1e-5f);

  // Three seconds, while the piece needs about 1.7 s to rise a little and then drop to the floor,
  // whose top is at y = -10.
  Run(150);
  // Through the building and the ground (layer 0), past its parked neighbours, onto the floor.
  EXPECT_NEAR(world.GetBodyPosition(pieces[0]).y, -10 + 0.45f, 0.05f);
  EXPECT_EQ(log.Count("CollisionEnter", ContactLog::Pair("debrisFloor", "piece")), 1);
  EXPECT_EQ(log.CountInvolving("building"), 0);
  for (size_t i = 1; i < pieces.size(); ++i) EXPECT_TRUE(world.IsParked(pieces[i]));
}

TEST_F(ParkFixture, ReleasedPiecesMeetEachOtherAndParkingAgainEndsThatSilently) {
  std::vector<BodyId> pieces = ParkedBlock({0, 20, 0});
  world.SetLayerCollision(kDebrisLayer, 0, false);  // leave the building out
  ReleaseDef release;
  release.layer = kDebrisLayer;
  world.ReleaseBody(pieces[0], release);
  // Index 2 starts at y = 20.5 and index 0 at 19.5, so they fall as a column and land at 0.45 and
  // 1.35.
  world.ReleaseBody(pieces[2], release);  // stacked right above pieces[0]
  // Ground() would not do here: it leaves its slab on the default layer, which debris now passes
  // through.
  ColliderDef ground;
  ground.shape = BoxShape{{}, {20, 1, 20}};
  ground.position = {0, -0.5f, 0};
  ground.layer = kDebrisLayer;
  ground.userData = Tag("ground");
  world.CreateCollider(ground);
  Run(150);
  EXPECT_GE(log.Count("CollisionEnter", ContactLog::Pair("piece", "piece")), 1);
  EXPECT_NEAR(world.GetBodyPosition(pieces[2]).y, 0.45f + 0.9f, 0.06f) << "rests on the other piece";

  // Both pieces are in contact at this point, so an Exit report caused by parking would make the
  // log longer.
  int before = static_cast<int>(log.entries.size());
  world.ParkBody(pieces[2]);
  world.ParkBody(pieces[0]);
  Run(5);
  EXPECT_EQ(static_cast<int>(log.entries.size()), before) << "no Exit for pairs ended by parking";
  EXPECT_EQ(world.MovingBodyCount(), 0);
  EXPECT_EQ(world.BroadphasePairCount(), 0);
  // The tolerance is zero because parking must clear the velocity exactly, not leave a small
  // remainder.
  ExpectNear(world.GetLinearVelocity(pieces[0]), {}, 0);

  world.ReleaseBody(pieces[0], release);
  Run(20);
  EXPECT_GE(log.Count("CollisionEnter", ContactLog::Pair("ground", "piece")), 1) << "a piece can be parked and released again";
}

}  // namespace
