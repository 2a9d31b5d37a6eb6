// Colliders as components: where they attach, how they follow scale, shape changes at run
// time, mesh colliders, layers, and the queries that return them.
#include <engine/core/World.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/SphereCollider.h>

#include "ComponentTestKit.h"

namespace physcomp_test {
namespace {

// A collider belongs to the closest body found on its own object or going up through its parents.
// The arm has no body and so joins the root's, while the wheel below it has one of its own.
TEST_F(ZeroGravity, ChildCollidersAttachToTheNearestBodyWithTheirPoseAndScale) {
  GameObject* root = Object("root", {0, 5, 0});
  root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  BoxCollider* own = Box(root);  // before its body on purpose: the order must not matter
  Rigidbody* rb = Body(root);
  GameObject* arm = Object("arm", {}, root->transform());
  arm->transform()->SetLocalPosition({2, 0, 0});
  arm->transform()->SetLocalScale({2, 2, 2});
  BoxCollider* armBox = Box(arm);
  GameObject* wheel = Object("wheel", {}, arm->transform());
  Rigidbody* wheelBody = Body(wheel);
  SphereCollider* wheelBall = wheel->AddComponent<SphereCollider>();

  EXPECT_EQ(own->attachedRigidbody(), rb);
  EXPECT_EQ(armBox->attachedRigidbody(), rb);
  EXPECT_EQ(wheelBall->attachedRigidbody(), wheelBody);  // its own body is nearer
  // The root's quarter turn puts the arm at (0, 5, -2). A turn of 90 degrees keeps the cube
  // aligned with the axes, so its bounds are exactly 2 on a side.
  Bounds b = armBox->bounds();
  ExpectNear(b.center, arm->transform()->position(), 1e-4f);
  ExpectNear(b.size(), {2, 2, 2}, 1e-3f);

  // Ten steps at 1 m/s make 0.2 m, and the arm's collider has to travel along with the root.
  rb->SetVelocity({0, 0, 1});
  Steps(10);
  ExpectNear(armBox->bounds().center, arm->transform()->position(), 1e-4f);
  EXPECT_NEAR(root->transform()->position().z, 0.2f, 1e-3f);

  // Without its body a collider stays where it is, static.
  rb->SetEnabled(false);
  // Detaching and attaching again take effect at once here, with no step between the switch and
  // the check.
  EXPECT_EQ(armBox->attachedRigidbody(), nullptr);
  Vector3 at = armBox->bounds().center;
  Steps(5);
  ExpectNear(armBox->bounds().center, at, 1e-4f);
  rb->SetEnabled(true);
  EXPECT_EQ(armBox->attachedRigidbody(), rb);
}

// A change of parent is checked after a step, so the collider may be handed to its new body then.
TEST_F(ZeroGravity, ReparentingMovesAColliderToItsNewBody) {
  GameObject* cart = Object("cart", {0, 0, 0});
  Rigidbody* cartBody = Body(cart, true);
  GameObject* crate = Object("crate", {5, 0, 0});
  BoxCollider* box = Box(crate);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  crate->transform()->SetParent(cart->transform());
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), cartBody);
  cart->transform()->SetPosition({0, 3, 0});
  Steps(1);
  // The crate was 5 m along x from the cart when it was parented, so it keeps that offset when the
  // cart rises by 3.
  ExpectNear(box->bounds().center, {5, 3, 0}, 1e-4f);
  crate->transform()->SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

// The setters and the parent's scale must show in bounds() straight away, as no step is run in
// this test.
TEST_F(ZeroGravity, CapsuleIsResizedAtRunTimeAndFollowsItsScale) {
  GameObject* parent = Object("monster", {0, 0, 0});
  GameObject* go = Object("body", {}, parent->transform());
  Body(go, true);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  ExpectNear(capsule->bounds().size(), {1, 2, 1}, 1e-3f);
  capsule->SetHeight(4);
  capsule->SetRadius(1);
  ExpectNear(capsule->bounds().size(), {2, 4, 2}, 1e-3f);
  // Direction is an axis index, and 2 makes z the long axis: the size of 4 moves from y to z.
  capsule->SetDirection(2);
  ExpectNear(capsule->bounds().size(), {2, 2, 4}, 1e-3f);
  parent->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  ExpectNear(capsule->bounds().size(), {1, 1, 2}, 1e-3f);
  // ClosestPoint on the scaled capsule: the tip of the Z axis, and a point inside itself.
  ExpectNear(capsule->ClosestPoint({0, 0, 10}), {0, 0, 1}, 1e-4f);
  ExpectNear(capsule->ClosestPoint({0.1f, 0, 0.2f}), {0.1f, 0, 0.2f}, 1e-5f);
}

// Growing must reuse the existing shape and broadphase entry. Rebuilding them could end the
// contact and start it again, which scripts would see as an extra Exit and Enter.
TEST_F(PhysicsWorldFixture, AGrowingObjectIsResizedInPlaceAndKeepsItsContacts) {
  ContactLog log;
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  GameObject* monster = Object("monster", {0, 1, 0});
  // Staying upright makes the resting height of the centre equal to half the capsule's height.
  Body(monster)->SetConstraints(BodyConstraints::FreezeRotation);
  monster->AddComponent<CapsuleCollider>();
  Record(monster, log);
  Steps(30);
  // Copied by value, so these counts stay fixed while the world goes on counting.
  const PhysicsStats before = PhysicsSystem::Get().world().Stats();
  for (int i = 1; i <= 10; ++i) {  // a smash every few frames makes it bigger
    float s = 1 + 0.1f * i;
    monster->transform()->SetLocalScale({s, s, s});
    // Stepping between changes lets each new scale be applied by itself, which is why exactly 10
    // resizes are expected.
    Steps(3);
  }
  Steps(30);
  const PhysicsStats& after = PhysicsSystem::Get().world().Stats();
  EXPECT_EQ(after.shapeBuilds, before.shapeBuilds) << "no collider rebuilt";
  EXPECT_EQ(after.broadphaseInsertions, before.broadphaseInsertions) << "no body re-inserted";
  EXPECT_EQ(after.inPlaceResizes, before.inPlaceResizes + 10);
  // The final scale is 2, so the capsule is 4 m tall and its centre rests 2 m above the ground's
  // top at y = 0.
  EXPECT_NEAR(monster->transform()->position().y, 2.0f, 0.03f);
  // The contact spans 90 steps and ten resizes, yet there must be one Enter and no Exit.
  EXPECT_EQ(log.Sequence("monster"), (std::vector<std::string>{"CollisionEnter ground", "CollisionStay ground"}));
}

// A bulk load should cost one rebalance, made during the first step. The single prop added later
// must not cause another, since that would cost time in the middle of play.
TEST_F(PhysicsWorldFixture, TheBroadphaseIsRebalancedOnceAfterALevelsWorthOfStaticsArrives) {
  for (int i = 0; i < 300; ++i) Box(Object("building", {float(i % 4) * 3, 1.5f, float(i) * 2}), {2, 3, 2});
  Steps(1);
  EXPECT_EQ(PhysicsSystem::Get().world().Stats().broadphaseRebalances, 1);
  Box(Object("late prop", {0, 0, -5}));  // a road piece spawned during play: no rebalance
  Steps(5);
  EXPECT_EQ(PhysicsSystem::Get().world().Stats().broadphaseRebalances, 1);
}

// A 10 m square at height y, made of two triangles. Their vertex order gives normals that point
// up, the side on which the ball lands and the rays arrive.
MeshData Quad(float y) {
  MeshData m;
  m.vertices = {{-5, y, -5}, {-5, y, 5}, {5, y, 5}, {5, y, -5}};
  m.submeshes = {{0, 1, 2, 0, 2, 3}};
  return m;
}

TEST_F(PhysicsWorldFixture, MeshColliderCarriesBodiesAndTakesARebuiltMesh) {
  GameObject* road = Object("road", {0, 0, 0});
  auto* mesh = road->AddComponent<MeshCollider>();
  MeshData data = Quad(0);
  mesh->SetMesh(data);
  data.vertices.clear();  // the collider keeps its own copy

  GameObject* ball = Object("ball", {0, 2, 0});
  Body(ball);
  ball->AddComponent<SphereCollider>();
  fx.RunFor(2.0f, kStep);
  // The default sphere has a radius of 0.5, so that is the height of its centre at rest on the
  // road.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);

  ColliderHit hit;
  // The ray comes down at x = z = 3, well clear of the ball at the middle, so the road is what it
  // meets.
  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, Vector3::down(), &hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  mesh->SetMesh(Quad(1));
  ASSERT_TRUE(Physics::Raycast({3, 10, 3}, Vector3::down(), &hit));
  // The new mesh must answer queries at once, as no step follows SetMesh.
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

TEST_F(ZeroGravity, QueriesReturnComponentsAndSeeWhatCodeMovedSinceTheStep) {
  GameObject* crate = Object("crate", {0, 0, 5});
  Rigidbody* rb = Body(crate);
  BoxCollider* crateBox = Box(crate);
  GameObject* wall = Object("wall", {0, 0, 10});
  BoxCollider* wallBox = Box(wall, {10, 10, 1});
  GameObject* zone = Object("zone", {0, 0, 2});
  BoxCollider* zoneBox = Box(zone, {1, 1, 1}, true);
  Steps(1);

  ColliderHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit));
  EXPECT_EQ(hit.collider, crateBox);  // the trigger in front is passed by default
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, crate->transform());
  // The crate is 1 m deep and centred at z = 5, so its near face lies at 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
  // The last argument lets triggers be hit, and the zone then comes first, with its face at z =
  // 1.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit, Physics::kInfinity, kAllLayers, true));
  EXPECT_EQ(hit.collider, zoneBox);
  // A reach of 4 stops short of the crate's face at 4.5, and the trigger on the way doesn't count.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), nullptr, 4.0f));

  crate->transform()->SetPosition({0, 8, 5});  // no step yet: the query must still see it there
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit));
  EXPECT_EQ(hit.collider, wallBox);
  EXPECT_EQ(hit.rigidbody, nullptr);

  // The moved crate is about 2.1 m from this centre and the wall about 2.7 m, both within 3.5. At
  // its old place the crate would be 5.5 m below and missed, so this also proves the move was
  // seen.
  std::vector<Collider*> near = Physics::OverlapSphere({0, 6, 7}, 3.5f);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_NE(std::find(near.begin(), near.end(), crateBox), near.end());
  EXPECT_NE(std::find(near.begin(), near.end(), wallBox), near.end());

  wall->SetActive(false);
  // Switching an object off or on must change query results without a step.
  EXPECT_EQ(Physics::OverlapSphere({0, 6, 7}, 3.5f), std::vector<Collider*>{crateBox});
  wall->SetActive(true);
  EXPECT_EQ(Physics::OverlapSphere({0, 6, 7}, 3.5f).size(), 2u);
}

TEST_F(PhysicsWorldFixture, ObjectLayerDecidesWhatCollides) {
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  ground->layer = 9;
  GameObject* ghost = Object("ghost", {0, 1, 0});
  Body(ghost);
  Box(ghost);
  // This step registers the ghost under its first layer, so the change below is tested on a
  // collider that already exists.
  Steps(1);
  ghost->layer = 8;  // picked up at the next step
  fx.RunFor(1.0f, kStep);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
  // The arguments are swapped on purpose: the rule holds for the pair, whichever layer is named
  // first.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // The mask has one bit per layer. At x = 5 the ray can meet the ground alone, which is on layer
  // 9, so the mask for layer 8 finds nothing.
  EXPECT_FALSE(Physics::Raycast({5, 10, 0}, Vector3::down(), nullptr, 20, 1u << 8));
  EXPECT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), nullptr, 20, 1u << 9));
}

TEST(ColliderComponents, DestroyingObjectsRemovesTheirPhysics) {
  testkit::WorldFixture fx;
  GameObject* crate = Object("crate", {0, 0, 0});
  Body(crate);
  Box(crate);
  GameObject* child = Object("child", {1, 0, 0}, crate->transform());
  Box(child);
  GameObject* prop = Object("prop", {5, 0, 0});
  BoxCollider* propBox = Box(prop);
  fx.Tick(1, kStep);
  const PhysicsWorld& world = PhysicsSystem::Get().world();
  EXPECT_EQ(world.BodyCount(), 1);
  // The three are on the crate, its child and the prop. The prop has no body, so the body count is
  // 1.
  EXPECT_EQ(world.ColliderCount(), 3);
  // Destroying the crate must take its child's collider too, while for the prop just the component
  // goes and the object stays.
  Destroy(crate);
  Destroy(propBox);
  fx.Tick(1, kStep);
  EXPECT_EQ(world.BodyCount(), 0);
  EXPECT_EQ(world.ColliderCount(), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}

// Loading a scene builds the physics from the files' fields, and a template instance gets a
// body and colliders of its own.
TEST(ColliderComponents, SceneAndTemplateObjectsGetTheirPhysics) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Crate.json", R"({"kind": "template", "root": {"name": "Crate",
    "components": [{"type": "Rigidbody", "fields": {"_mass": 3}},
                   {"type": "BoxCollider", "fields": {"_size": [0.5, 0.5, 0.5]}}]}})");
  fx.content().Write("scenes/Yard.json", R"({"kind": "scene", "objects": [
    {"name": "ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"_size": [20, 1, 20]}}]},
    {"template": "templates/Crate", "name": "crate", "position": [0, 2, 0]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Yard"));
  // Roots follow the order of the scene file, so index 1 is the crate, after the ground.
  GameObject* crate = fx.world().activeScene()->roots()[1];
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 3.0f);
  fx.Tick(100, kStep);
  // The template's box is 0.5 m high, so its centre rests at 0.25. A wrong height would show that
  // the _size field was not applied.
  EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.02f);

  GameObject* copy = Instantiate(crate);
  // Moved aside before the next tick, so the copy doesn't start inside the original and push it
  // away.
  copy->transform()->SetPosition({3, 2, 0});
  fx.Tick(100, kStep);
  EXPECT_NEAR(copy->transform()->position().y, 0.25f, 0.02f);
  EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.02f);
  // The crate and its copy have a body each, and the ground is a collider without one.
  EXPECT_EQ(PhysicsSystem::Get().world().BodyCount(), 2);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
}  // namespace physcomp_test
