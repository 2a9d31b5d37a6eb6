// Pieces wait parked (no pairs, no per-step work), break at the intact body's pose with its
// velocity, fly and land, fade back into a pool for the next break; a failed fracture leaves
// the intact body as it was.
#include <engine/demolition/DebrisPool.h>
#include <engine/demolition/DebrisSet.h>
#include <engine/demolition/FractureCache.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PropMeshes.h"

namespace {

using namespace engine;
using namespace demolition_test;

// Seconds per step, so Run(150) covers 3 s.
constexpr float kStep = 0.02f;
constexpr int kDebrisLayer = 8;

struct DebrisFixture : ::testing::Test {
  // The ground's top lies at y = 0: a slab 1 m high centred at -0.5. The fracture runs in the
  // background, so the constructor waits for the work and then pumps its completions before any
  // test uses the entry.
  DebrisFixture() {
    ColliderDef ground;
    ground.shape = BoxShape{{}, {200, 1, 200}};
    ground.position = {0, -0.5f, 0};
    world.CreateCollider(ground);
    building = cache.Request("Props/Building", &buildingMesh, {12, 3});
    BackgroundTasks::WaitIdle();
    BackgroundTasks::PumpCompletions();
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kStep);
  }
  /// An intact building: a dynamic box body the size of the mesh (which is centred).
  BodyId IntactBody(Vector3 at, Vector3 velocity) {
    // Gravity is off so the body keeps a straight course and an unchanged velocity until it is
    // replaced.
    BodyDef def;
    def.position = at;
    def.linearVelocity = velocity;
    def.useGravity = false;
    BodyId id = world.CreateBody(def);
    ColliderDef box;
    box.shape = BoxShape{{}, {2, 3, 2}};
    box.body = id;
    world.CreateCollider(box);
    return id;
  }

  PhysicsWorld world;
  FractureCache cache;
  MeshData buildingMesh = BoxMesh({2, 3, 2});
  std::shared_ptr<const FractureEntry> building;
  // The 12 is the mass of a whole set, shared out among its pieces.
  DebrisDef def{kDebrisLayer, 12.0f};
};

TEST_F(DebrisFixture, ParkedPiecesOfManyBuildingsMakeNoPairsAndNoPerStepWork) {
  std::vector<DebrisSet> city(20);
  // Four columns and five rows, 3 m apart. The division i / 4 is meant to be whole: i = 7 stands
  // at x = 9, z = 3. A height of 1.5 puts the 3 m building right on the ground.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(city[i].Create(world, *building, {float(i % 4) * 3, 1.5f, float(i / 4) * 3}, {}, {1, 1, 1}, def));
  Run(10);
  EXPECT_EQ(world.BroadphasePairCount(), 0) << "240 pieces touching each other and the ground";
  EXPECT_EQ(world.MovingBodyCount(), 0);
  // 20 sets of 12 pieces. The ground is a collider without a body and is not counted.
  EXPECT_EQ(world.BodyCount(), 240);
}

TEST_F(DebrisFixture, ReplacingAMovingBodyPutsThePiecesWhereItWasWithItsVelocity) {
  BodyId intact = IntactBody({5, 1.5f, 0}, {4, 0, 0});
  Run(5);
  // Five steps at 4 m/s carry the body 0.4 m, to about x = 5.4.
  Vector3 at = world.GetBodyPosition(intact);
  DebrisSet pieces;
  // Made far below the ground on purpose, so the pieces can only end up at the body's place if
  // ReplaceBody moves them there.
  ASSERT_TRUE(pieces.Create(world, *building, {0, -100, 0}, {}, {1, 1, 1}, def));
  const PhysicsStats before = world.Stats();
  ASSERT_TRUE(pieces.ReplaceBody(intact, {}));
  EXPECT_EQ(world.Stats().broadphaseInsertions, before.broadphaseInsertions + pieces.count()) << "one add per piece";
  EXPECT_EQ(world.Stats().broadphaseRemovals, before.broadphaseRemovals + 1) << "the intact body's";
  // The shapes were built by Create; breaking only places and releases the pieces, so no shape is
  // built at the moment of impact.
  EXPECT_EQ(world.Stats().shapeBuilds, before.shapeBuilds);
  EXPECT_TRUE(world.IsParked(intact)) << "out of every pair, for its owner to remove";

  // The pieces' centre of mass is the intact body's, and each moves as it did.
  Vector3 centre;
  float mass = 0;
  // Sums positions weighted by mass, since pieces differ in size and a plain average would not
  // give the centre of mass.
  for (int i = 0; i < pieces.count(); ++i) {
    centre = centre + pieces.position(i) * world.GetMass(pieces.body(i));
    mass += world.GetMass(pieces.body(i));
    EXPECT_NEAR(world.GetLinearVelocity(pieces.body(i)).x, 4, 1e-4f);
    EXPECT_TRUE(pieces.moving(i));
  }
  EXPECT_NEAR(mass, 12.0f, 1e-3f);
  centre = centre / mass;
  EXPECT_NEAR(Vector3::Distance(centre, at), 0, 1e-3f);

  Run(150);
  for (int i = 0; i < pieces.count(); ++i) {
    EXPECT_GT(pieces.position(i).y, -0.05f) << "landed on the ground, not through it";
    EXPECT_LT(pieces.position(i).y, 3.2f);
  }
  EXPECT_GT(world.BroadphasePairCount(), 0) << "released pieces meet the ground and each other";
}

TEST_F(DebrisFixture, PiecesOfAScaledTurnedCopyFillThatCopysBox) {
  // The 2 x 3 x 2 building scaled to 4 x 6 x 2 and turned 90 degrees about Y: its box is
  // 2 m along X and 4 m along Z.
  DebrisSet pieces;
  // 3 is half of the scaled height of 6, so the copy stands on the ground.
  const Vector3 at{10, 3, -5};
  ASSERT_TRUE(pieces.Create(world, *building, at, Quaternion::Euler(0, 90, 0), {2, 2, 1}, def));
  // Starts as a point in the middle of the copy, which the pieces surround, so it cannot widen the
  // result.
  Bounds all(at, {});
  for (int i = 0; i < pieces.count(); ++i) {
    Bounds b = world.GetBodyBounds(pieces.body(i));
    all.Encapsulate(b.min());
    all.Encapsulate(b.max());
  }
  const float margin = 0.05f;  // hull margins
  EXPECT_NEAR(all.size().x, 2, margin);
  EXPECT_NEAR(all.size().y, 6, margin);
  EXPECT_NEAR(all.size().z, 4, margin);
  EXPECT_NEAR(Vector3::Distance(all.center, at), 0, margin);
}

TEST_F(DebrisFixture, TemplatesFractureOnWorkersWhileTheWorldSteps) {
  // Bullet's memory is shared by the workers' hull computations and the stepping world.
  DebrisSet pieces;
  ASSERT_TRUE(pieces.Create(world, *building, {0, 1.5f, 0}, {}, {1, 1, 1}, def));
  // Released first, so that pieces are falling and colliding while the workers compute hulls.
  pieces.Break({});
  std::vector<std::shared_ptr<const FractureEntry>> entries;
  std::vector<MeshData> meshes;
  for (int i = 0; i < 8; ++i) meshes.push_back(CylinderMesh(0.5f + 0.1f * i, 3, 12 + i));
  // A second loop, because each request takes a pointer into the vector and a push_back could
  // still move the meshes. They must stay alive until the work is done.
  for (int i = 0; i < 8; ++i) entries.push_back(cache.Request("Props/Tank" + std::to_string(i), &meshes[i], {20, 1}));
  // The frame limit ends the stepping even if some entry is slow; the wait and the pump after it
  // finish whatever is left.
  for (int frame = 0; frame < 200 && !std::all_of(entries.begin(), entries.end(), [](auto& e) { return e->done(); });
       ++frame) {
    Run(1);
    BackgroundTasks::PumpCompletions();
  }
  BackgroundTasks::WaitIdle();
  BackgroundTasks::PumpCompletions();
  for (auto& e : entries) EXPECT_TRUE(e->ready()) << e->result().error;
  for (int i = 0; i < pieces.count(); ++i) EXPECT_GT(pieces.position(i).y, -0.05f);
}

TEST_F(DebrisFixture, PrePlacedPiecesBlowApartFromTheBlastCentre) {
  // Cubes whose meshes sit off their own origin, as an artist leaves them.
  MeshData cube = BoxMesh({0.9f, 0.9f, 0.9f}, {0.2f, 0, 0});
  std::vector<AuthoredPiece> authored;
  // The bits of i choose the corner: i = 5 gives (0.3, 0.5, 0.5). With the mesh's 0.2 offset its
  // middle is at x = 0.5, and i = 0 has its middle at -0.5, so the eight cubes surround (0, 1, 0)
  // evenly, 0.1 m apart.
  for (int i = 0; i < 8; ++i)
    authored.push_back({&cube, {(i & 1) ? 0.3f : -0.7f, 1 + ((i & 2) ? 0.5f : -0.5f), (i & 4) ? 0.5f : -0.5f},
                        Quaternion::Euler(0, 0, 0), {1, 1, 1}});
  DebrisSet pieces;
  ASSERT_TRUE(pieces.Create(world, authored, def, "Props/Crate"));
  ASSERT_EQ(pieces.count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(Vector3::Distance(pieces.position(i), authored[i].position), 0, 1e-4f) << "renderers keep the mesh's origin";
    EXPECT_NEAR(Vector3::Distance(world.GetBodyPosition(pieces.body(i)), authored[i].position + Vector3{0.2f, 0, 0}), 0, 1e-4f)
        << "the body turns about the piece's middle";
  }
  // Eight equal cubes share 12, so each weighs 1.5.
  EXPECT_NEAR(world.GetMass(pieces.body(0)), 12.0f / 8, 1e-4f);
  Run(5);
  EXPECT_EQ(world.BroadphasePairCount(), 0);
  BreakDef blast;
  blast.blastCenter = {0, 1, 0};
  blast.blastSpeed = 5;
  blast.spin = 2;
  pieces.Break(blast);
  // Read before any step, while gravity and contacts have not yet altered the velocities. Each
  // piece moves at 5 straight away from the blast centre; for the spin only its rate is checked,
  // not its axis.
  for (int i = 0; i < 8; ++i) {
    Vector3 away = (world.GetBodyPosition(pieces.body(i)) - Vector3{0, 1, 0}).normalized();
    EXPECT_NEAR(Vector3::Dot(world.GetLinearVelocity(pieces.body(i)), away), 5, 1e-3f);
    EXPECT_NEAR(world.GetAngularVelocity(pieces.body(i)).magnitude(), 2, 1e-3f);
  }
}

TEST_F(DebrisFixture, FadedPiecesGoBackToThePoolAndServeTheNextBreak) {
  DebrisPool pool(world);
  pool.Prewarm(*building, 1, {1, 1, 1}, def);
  // Counted after the prewarm, so any body made by a later Acquire would show.
  const int bodies = world.BodyCount();
  std::unique_ptr<DebrisSet> first = pool.Acquire(*building, {0, 1.5f, 0}, {}, {1, 1, 1}, def);
  ASSERT_TRUE(first);
  EXPECT_EQ(world.BodyCount(), bodies) << "taken from the pool, nothing made";
  first->Break({});
  Run(60);
  // Ownership moves back to the pool, and first must not be used after this.
  pool.Return(std::move(first));
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_EQ(world.MovingBodyCount(), 0) << "faded pieces are parked, not left simulating";

  std::unique_ptr<DebrisSet> second = pool.Acquire(*building, {20, 1.5f, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}, def);
  ASSERT_TRUE(second);
  EXPECT_EQ(world.BodyCount(), bodies);
  EXPECT_EQ(pool.idleCount(), 0);
  // The same pieces were scattered around the first place, about 20 m away. Acquire has to park
  // them and lay them out afresh at the new pose.
  for (int i = 0; i < second->count(); ++i) {
    EXPECT_TRUE(world.IsParked(second->body(i)));
    EXPECT_LT(Vector3::Distance(second->position(i), {20, 1.5f, 0}), 2.0f);
  }
}

TEST_F(DebrisFixture, AFailedFractureLeavesTheIntactBodyAsItWas) {
  // The failures below are expected, so their messages are kept off the console until the end of
  // the test.
  Log::SetConsoleEcho(false);
  auto failed = cache.Request("Props/Broken", nullptr);
  BodyId intact = IntactBody({0, 1.5f, 0}, {1, 0, 0});
  DebrisSet pieces;
  EXPECT_FALSE(pieces.Create(world, *failed, {0, 1.5f, 0}, {}, {1, 1, 1}, def));
  // The set is empty after the failed Create. ReplaceBody has to refuse before it touches the
  // intact body, or the building would vanish with nothing in its place.
  EXPECT_FALSE(pieces.ReplaceBody(intact, {}));
  EXPECT_FALSE(world.IsParked(intact));
  EXPECT_NEAR(world.GetLinearVelocity(intact).x, 1, 1e-5f);
  DebrisPool pool(world);
  EXPECT_EQ(pool.Acquire(*failed, {}, {}, {1, 1, 1}, def), nullptr);

  // A mesh without height and a missing mesh: neither yields a piece, so the whole set fails.
  MeshData flat = BoxMesh({1, 0, 1});
  std::vector<AuthoredPiece> authored = {{&flat, {}, {}, {1, 1, 1}}, {nullptr, {}, {}, {1, 1, 1}}};
  EXPECT_FALSE(pieces.Create(world, authored, def, "Props/Sign"));
  // Only the intact body is left, so the failed attempts leave no bodies behind.
  EXPECT_EQ(world.BodyCount(), 1);
  Log::SetConsoleEcho(true);
}

}  // namespace
