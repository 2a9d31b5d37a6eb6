/*
 * Checks how forces, drag, constraints, kinematic moves, sleep and gravity change a body's motion.
 * The tests follow one pattern: create a body, give it a box, apply the input, step the world by
 * kStep, then compare speed or pose with a value worked out by hand. The zero-gravity fixture is
 * used where gravity would blur the numbers, and the other fixture where falling or resting
 * matters. Input must come before the step, because forces take effect during it.
 */
#include "PhysicsTestKit.h"

#include <engine/math/Mathf.h>

using namespace physics_test;

namespace {

// One row of the table below. The push is fixed at 10 units, along x for a force and about y for a
// torque, so expected depends just on mode and mass.
struct ForceCase {
  bool angular;
  ForceMode mode;
  float mass;
  float expected;  // change of speed (or spin) after one step
};

// A unit box of mass m has inertia m / 6 about each axis.
TEST_F(ZeroGravityFixture, OnlyForceAndImpulseDependOnMass) {
  // Force and Impulse divide by mass or inertia, and Force and Acceleration multiply by the step.
  // For torque with mass 4 the inertia is 4 / 6, so an impulse of 10 gives 15, and with mass 1 it
  // gives 60.
  const ForceCase cases[] = {
      {false, ForceMode::Force, 1, 10 * kStep},     {false, ForceMode::Force, 4, 2.5f * kStep},
      {false, ForceMode::Impulse, 1, 10},           {false, ForceMode::Impulse, 4, 2.5f},
      {false, ForceMode::Acceleration, 1, 10 * kStep}, {false, ForceMode::Acceleration, 4, 10 * kStep},
      {false, ForceMode::VelocityChange, 1, 10},    {false, ForceMode::VelocityChange, 4, 10},
      {true, ForceMode::Force, 1, 60 * kStep},      {true, ForceMode::Force, 4, 15 * kStep},
      {true, ForceMode::Impulse, 1, 60},            {true, ForceMode::Impulse, 4, 15},
      {true, ForceMode::Acceleration, 1, 10 * kStep}, {true, ForceMode::Acceleration, 4, 10 * kStep},
      {true, ForceMode::VelocityChange, 1, 10},     {true, ForceMode::VelocityChange, 4, 10},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(std::string(c.angular ? "torque" : "force") + " mode " + std::to_string(int(c.mode)) + " mass " +
                 std::to_string(c.mass));
    BodyDef def;
    def.mass = c.mass;
    // Drag would shrink the spin within the measured step, and the expected values assume none.
    def.angularDrag = 0;
    BodyId body = world.CreateBody(def);
    Box(body, "box");
    if (c.angular) {
      world.AddTorque(body, {0, 10, 0}, c.mode);
    } else {
      world.AddForce(body, {10, 0, 0}, c.mode);
    }
    world.Step(kStep);
    float got = c.angular ? world.GetAngularVelocity(body).y : world.GetLinearVelocity(body).x;
    // The tolerance is 0.1% of the expected value, so small per-step results are held as tightly
    // as large ones.
    EXPECT_NEAR(got, c.expected, c.expected * 1e-3f);
    // The cases share one world and the same start pose, so a body left behind would overlap the
    // next one.
    world.DestroyBody(body);
  }
}

TEST_F(ZeroGravityFixture, ForcesAreSpentInOneStep) {
  BodyId body = Body(BodyType::Dynamic, {});
  Box(body, "box");
  world.AddForce(body, {10, 0, 0}, ForceMode::Force);
  // If the force were kept between steps, the speed would reach 50 * kStep here instead of 10 *
  // kStep.
  Run(5);
  EXPECT_NEAR(world.GetLinearVelocity(body).x, 10 * kStep, 1e-4f);
}

TEST_F(PhysicsFixture, FrozenAxesIgnorePushesAndGravity) {
  BodyId body = Body(BodyType::Dynamic, {0, 5, 0});
  Box(body, "box");
  // Z is the one direction left free, so the push of 2 along z must still get through in full.
  world.SetConstraints(body, BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionY |
                                 BodyConstraints::FreezeRotation);
  world.AddForce(body, {3, 0, 2}, ForceMode::VelocityChange);
  world.AddTorque(body, {5, 5, 5}, ForceMode::VelocityChange);
  Run(10);
  Vector3 p = world.GetBodyPosition(body);
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.y, 5, 1e-5f);
  EXPECT_NEAR(p.z, 2 * 10 * kStep, 1e-3f);
  EXPECT_LT(Quaternion::Angle(world.GetBodyRotation(body), Quaternion::identity()), 1e-3f);
}

// The speed is divided by 1 + drag * step, which can't reverse it however large the drag. With the
// 0.02 s step, 10 becomes about 9.62 at drag 2 and about 9.09 at drag 5.
TEST_F(ZeroGravityFixture, DragSlowsByOneOverOnePlusDragTimesStep) {
  BodyDef def;
  def.drag = 2;
  def.angularDrag = 5;
  def.linearVelocity = {10, 0, 0};
  def.angularVelocity = {0, 10, 0};
  BodyId body = world.CreateBody(def);
  Box(body, "box");
  Run(1);
  EXPECT_NEAR(world.GetLinearVelocity(body).x, 10 / (1 + 2 * kStep), 1e-3f);
  EXPECT_NEAR(world.GetAngularVelocity(body).y, 10 / (1 + 5 * kStep), 1e-3f);
}

TEST_F(ZeroGravityFixture, ExplosionPushesAwayFallingOffWithDistanceAndThrowsUp) {
  BodyId near = Body(BodyType::Dynamic, {1.5f, 0, 0});
  BodyId far = Body(BodyType::Dynamic, {3.5f, 0, 0});
  // This unit box has its nearest face at 5.5 m, beyond the blast radius of 5, so it must get no
  // push.
  BodyId outside = Body(BodyType::Dynamic, {6, 0, 0});
  for (BodyId b : {near, far, outside}) Box(b, "piece");
  for (BodyId b : {near, far, outside}) world.AddExplosionForce(b, 10, {}, 5, 1, ForceMode::VelocityChange);
  Run(1);
  Vector3 vNear = world.GetLinearVelocity(near), vFar = world.GetLinearVelocity(far);
  EXPECT_GT(vNear.x, vFar.x);
  EXPECT_GT(vFar.x, 0);
  // The modifier tilts the push without adding to it: the total checked below is still 8.
  EXPECT_GT(vNear.y, 0) << "the upwards modifier lifts the blast";
  // The nearest face is 1 m from the centre: 10 * (1 - 1/5) = 8 m/s in all.
  EXPECT_NEAR(vNear.magnitude(), 8, 1e-2f);
  ExpectNear(world.GetLinearVelocity(outside), {}, 1e-6f);
}

TEST_F(ZeroGravityFixture, KinematicMovesCarryVelocityButTeleportsDoNot) {
  BodyId pusher = Body(BodyType::Kinematic, {-2, 0, 0});
  Box(pusher, "pusher");
  BodyId crate = Body(BodyType::Dynamic, {0, 0, 0});
  Box(crate, "crate", {0.5f, 0.5f, 0.5f});
  for (int i = 1; i <= 40; ++i) {
    // Moving 0.05 m per step gives the 2.5 m/s checked below. The gap between the facing sides is
    // 1.25 m, so contact comes around step 25 and leaves about 15 steps of pushing.
    world.MovePosition(pusher, {-2 + 0.05f * i, 0, 0});
    Run(1);
  }
  EXPECT_NEAR(world.GetLinearVelocity(pusher).x, 2.5f, 1e-3f);
  ExpectNear(world.GetBodyPosition(pusher), {0, 0, 0}, 1e-4f);
  EXPECT_GT(world.GetLinearVelocity(crate).x, 2.0f) << "pushed along";

  // Read as motion, this 10 m jump would mean 500 m/s and could fling whatever it touched, so the
  // velocity must come out as zero.
  world.SetBodyPose(pusher, {0, 10, 0}, {});
  Run(1);
  ExpectNear(world.GetLinearVelocity(pusher), {}, 1e-4f);
  ExpectNear(world.GetBodyPosition(pusher), {0, 10, 0}, 1e-5f);
}

TEST_F(ZeroGravityFixture, KinematicRotationIsReachedInTheStep) {
  BodyId spinner = Body(BodyType::Kinematic, {});
  Box(spinner, "spinner");
  Quaternion target = Quaternion::Euler(0, 30, 0);
  world.MoveRotation(spinner, target);
  Run(1);
  EXPECT_LT(Quaternion::Angle(world.GetBodyRotation(spinner), target), 1e-2f);
  // The spin is the whole turn divided by one step: 30 degrees is 0.524 rad, about 26.2 rad/s.
  EXPECT_NEAR(world.GetAngularVelocity(spinner).y, 30 * Mathf::Deg2Rad / kStep, 1e-2f);
}

TEST_F(PhysicsFixture, RestingBodiesFallAsleepUnlessTheyMayNot) {
  Ground();
  BodyId sleeper = Body(BodyType::Dynamic, {-2, 0.5f, 0});
  Box(sleeper, "sleeper");
  BodyDef def;
  def.position = {2, 0.5f, 0};
  def.allowSleep = false;
  BodyId insomniac = world.CreateBody(def);
  Box(insomniac, "insomniac");
  Run(150);
  EXPECT_FALSE(world.IsAwake(sleeper));
  EXPECT_TRUE(world.IsAwake(insomniac));
  world.AddForce(sleeper, {0, 5, 0}, ForceMode::VelocityChange);
  // The push must wake the body at once, before a step has run.
  EXPECT_TRUE(world.IsAwake(sleeper));
  Run(1);
  // One step at 5 m/s lifts the box by about 0.1 m, and the lower limit leaves room for gravity.
  EXPECT_GT(world.GetBodyPosition(sleeper).y, 0.55f);
}

TEST_F(PhysicsFixture, BodyWithoutGravityFloatsAndMassChangeKeepsSpeed) {
  BodyDef def;
  def.useGravity = false;
  def.position = {0, 3, 0};
  BodyId floater = world.CreateBody(def);
  Box(floater, "floater");
  Run(10);
  EXPECT_NEAR(world.GetBodyPosition(floater).y, 3, 1e-5f);
  world.SetUseGravity(floater, true);
  Run(10);
  EXPECT_LT(world.GetBodyPosition(floater).y, 2.9f);
  // With gravity gone, nothing but the mass change could alter the speed. SetMass must keep
  // velocity, not momentum.
  world.SetGravity({0, 0, 0});
  Vector3 v = world.GetLinearVelocity(floater);
  world.SetMass(floater, 50);
  Run(1);
  ExpectNear(world.GetLinearVelocity(floater), v, 1e-4f);
}

}  // namespace
