// Bodies through the Rigidbody component: transforms follow the simulation, code that moves
// a transform moves the body, and forces mean what their mode says whatever the mass.
#include <engine/core/World.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>

#include "ComponentTestKit.h"

namespace physcomp_test {
namespace {

TEST_F(PhysicsWorldFixture, DynamicBodyFallsAndItsTransformAndChildrenFollow) {
  GameObject* crate = Object("crate", {0, 10, 0});
  Rigidbody* rb = Body(crate);
  Box(crate);
  GameObject* lamp = Object("lamp", {0, 11, 0}, crate->transform());

  Steps(25);  // 0.5 s
  // The integrator updates velocity first: y_n = y0 - g dt² n(n+1)/2.
  const float expected = 10.0f - 9.81f * kStep * kStep * 25 * 26 / 2;
  EXPECT_NEAR(crate->transform()->position().y, expected, 0.01f);
  EXPECT_NEAR(rb->position().y, crate->transform()->position().y, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.01f);
  EXPECT_NEAR(lamp->transform()->position().y, crate->transform()->position().y + 1, 1e-4f);
  EXPECT_FALSE(crate->transform()->hasChanged);  // the physics wrote it, nothing to sync back
}

// A body under another moving body: writing the parent's pose drags the child's transform,
// so the child must be written after it, whichever body came first.
TEST_F(PhysicsWorldFixture, NestedDynamicBodiesEachKeepTheirOwnPose) {
  GameObject* cart = Object("cart", {0, 10, 0});
  GameObject* passenger = Object("passenger", {0, 12, 0}, cart->transform());
  Rigidbody* inner = Body(passenger);  // made first on purpose
  Box(passenger);
  Rigidbody* outer = Body(cart);
  Box(cart);
  outer->SetVelocity({5, 0, 0});
  inner->SetVelocity({0, 0, -5});
  Steps(10);
  ExpectNear(cart->transform()->position(), outer->position(), 1e-4f);
  ExpectNear(passenger->transform()->position(), inner->position(), 1e-4f);
  EXPECT_NEAR(passenger->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsWorldFixture, DynamicBodyComesToRestOnStaticGround) {
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  GameObject* crate = Object("crate", {0, 3, 0});
  Body(crate);
  Box(crate);
  fx.RunFor(3.0f, kStep);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ZeroGravity, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
  GameObject* ball = Object("ball", {0, 0, 0});
  Rigidbody* rb = Body(ball);
  Box(ball);
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  ball->transform()->SetPosition({0, 20, 0});
  Steps(1);
  ExpectNear(ball->transform()->position(), {kStep, 20, 0}, 1e-3f);
  ExpectNear(rb->velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(ZeroGravity, KinematicBodiesFollowTheirTransformOrTheirMoves) {
  GameObject* carrier = Object("carrier", {0, 0, 0});
  GameObject* cart = Object("cart", {1, 0, 0}, carrier->transform());
  Rigidbody* rb = Body(cart, true);
  Box(cart);

  carrier->transform()->SetPosition({0, 0, 5});  // a parent's move moves the body too
  Steps(1);
  ExpectNear(rb->position(), {1, 0, 5}, 1e-4f);
  ExpectNear(rb->velocity(), {0, 0, 5 / kStep}, 1e-2f);  // swept there in one step

  rb->MovePosition({3, 0, 5});
  rb->MoveRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(cart->transform()->position(), (Vector3{1, 0, 5}));  // the transform follows after the step
  Steps(1);
  ExpectNear(cart->transform()->position(), {3, 0, 5}, 1e-4f);
  EXPECT_LT(Quaternion::Angle(cart->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
}

struct ForceCase {
  ForceMode mode;
  float mass;
  float expectedSpeed;  // after one 0.02 s step of a push of 2 along x
};

const char* ModeName(ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
  }
  return "Unknown";
}
// Readable in failure messages and test lists (a struct prints as its raw bytes otherwise).
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << ModeName(c.mode) << " on " << c.mass << " kg gives " << c.expectedSpeed << " m/s";
}

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
  const ForceCase& fc = GetParam();
  testkit::WorldFixture fx;
  Physics::SetGravity({0, 0, 0});
  GameObject* go = Object("debris", {0, 0, 0});
  Rigidbody* rb = Body(go, false, fc.mass);
  Box(go);
  fx.Tick(1, kStep);
  rb->AddForce({2, 0, 0}, fc.mode);
  fx.Tick(1, kStep);
  EXPECT_NEAR(rb->velocity().x, fc.expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::VelocityChange, 1, 2}, ForceCase{ForceMode::VelocityChange, 10, 2},
                                           ForceCase{ForceMode::Acceleration, 1, 2 * kStep},
                                           ForceCase{ForceMode::Acceleration, 10, 2 * kStep},
                                           ForceCase{ForceMode::Impulse, 1, 2}, ForceCase{ForceMode::Impulse, 10, 0.2f},
                                           ForceCase{ForceMode::Force, 1, 2 * kStep},
                                           ForceCase{ForceMode::Force, 10, 0.2f * kStep}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) {
                           return std::string(ModeName(info.param.mode)) + "Mass" + std::to_string(static_cast<int>(info.param.mass));
                         });

// An explosion in small: a kinematic debris piece waits inactive under its prop; in one frame
// it is switched on, made dynamic and pushed (its collider is not even in the world yet),
// and a ragdoll part likewise gets an acceleration. Both pushes must arrive whole.
TEST_F(ZeroGravity, BodiesSwitchedOnAndPushedInOneFrameKeepThePush) {
  GameObject* prop = Object("prop", {0, 0, 0});
  GameObject* piece = Object("piece", {1, 0, 0}, prop->transform());
  piece->SetActive(false);
  Rigidbody* debris = Body(piece, true, 4);
  Box(piece, {0.3f, 0.3f, 0.3f});
  GameObject* part = Object("part", {0, 5, 0});
  part->SetActive(false);
  Rigidbody* ragdoll = Body(part, false, 10);
  Box(part);
  Steps(2);

  piece->SetActive(true);
  debris->SetIsKinematic(false);
  debris->AddForce({3, 1, 0}, ForceMode::VelocityChange);
  part->SetActive(true);
  ragdoll->AddForce({0, 0, 100}, ForceMode::Acceleration);
  Steps(1);
  ExpectNear(debris->velocity(), {3, 1, 0}, 1e-4f);
  ExpectNear(ragdoll->velocity(), {0, 0, 100 * kStep}, 1e-4f);
}

// Settings made while the object is inactive wait for the body; switching kinematic on
// stops the body where it is, and off lets it fall again.
TEST_F(PhysicsWorldFixture, SettingsAppliedBeforeTheBodyExistsAndWhenSwitched) {
  GameObject* piece = Object("piece", {0, 10, 0});
  piece->SetActive(false);
  Rigidbody* rb = Body(piece, true);
  Box(piece);
  rb->SetVelocity({0, 5, 0});
  rb->SetIsKinematic(false);
  piece->SetActive(true);
  Steps(1);
  EXPECT_GT(piece->transform()->position().y, 10.0f);  // started upwards

  rb->SetIsKinematic(true);
  float y = piece->transform()->position().y;
  Steps(10);
  EXPECT_EQ(piece->transform()->position().y, y);
  rb->SetIsKinematic(false);
  Steps(10);
  EXPECT_LT(piece->transform()->position().y, y);
}

// Switching an object off parks its body and colliders (counted, out of the simulation);
// switching it on again brings the same body back where the transform is now, moving as
// set meanwhile, still meeting the ground. Only destroying the object removes the body.
TEST_F(PhysicsWorldFixture, ADeactivatedBodyIsParkedAndComesBackWhereItsTransformIs) {
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  GameObject* crate = Object("crate", {0, 3, 0});
  Rigidbody* rb = Body(crate);
  Box(crate);
  Steps(5);
  const engine::PhysicsWorld& world = engine::PhysicsSystem::Get().world();
  const int bodies = world.BodyCount(), moving = world.MovingBodyCount();

  crate->SetActive(false);
  Steps(5);
  EXPECT_EQ(world.BodyCount(), bodies);
  EXPECT_EQ(world.MovingBodyCount(), moving - 1);
  crate->transform()->SetPosition({4, 2, 0});
  rb->SetVelocity({0, 3, 0});

  crate->SetActive(true);
  Steps(1);
  EXPECT_EQ(world.MovingBodyCount(), moving);
  EXPECT_NEAR(crate->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_GT(crate->transform()->position().y, 2.0f) << "started upwards";
  fx.RunFor(3.0f, kStep);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f) << "rests on the ground again";

  crate->SetActive(false);
  Destroy(crate);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), bodies - 1);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
}  // namespace physcomp_test
