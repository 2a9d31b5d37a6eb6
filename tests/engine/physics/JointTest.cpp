/*
 * Exercises joints directly on the physics world, through defs and ids. A test fills a def,
 * creates the joint, steps the world and then compares the body's pose with a small tolerance,
 * since the solver need not land exactly on the goal. A def that names no connected body ties its
 * body to the world at the pose it has at creation. The tests go on to change live joints by id:
 * disabling them, reconnecting them, giving them a new drive, overloading them or destroying a
 * body they use.
 */
#include "PhysicsTestKit.h"

#include <engine/math/Mathf.h>

using namespace physics_test;

namespace {

struct BreakLog : ContactLog {
  std::vector<JointId> broken;
  void OnJointBreak(JointId id, void*) override { broken.push_back(id); }
};

TEST_F(PhysicsFixture, FixedJointHoldsABodyToTheWorldUntilDisabled) {
  BodyId lamp = Body(BodyType::Dynamic, {0, 5, 0});
  Box(lamp, "lamp");
  FixedJointDef def;
  def.body = lamp;
  JointId joint = world.CreateFixedJoint(def);
  Run(50);
  ExpectNear(world.GetBodyPosition(lamp), {0, 5, 0}, 0.02f);

  // Disabling keeps the joint's id valid. The lamp then falls freely for 25 steps, 0.5 s or about
  // 1.28 m, from 5 to roughly 3.7.
  world.SetJointEnabled(joint, false);
  Run(25);
  EXPECT_LT(world.GetBodyPosition(lamp).y, 4.0f);
  EXPECT_TRUE(world.IsValid(joint));
}

// The free-movement rig: a helper body that is jointed to the monster while it moves and
// released when it stops.
TEST_F(ZeroGravityFixture, FixedJointConnectedAtRunTimeMakesOneBodyFollowAnother) {
  BodyId leader = Body(BodyType::Kinematic, {0, 0, 0});
  Box(leader, "leader");
  BodyId follower = Body(BodyType::Dynamic, {0, -2, 0});
  Box(follower, "follower");
  FixedJointDef def;
  def.body = follower;
  JointId joint = world.CreateFixedJoint(def);  // held to the world at first

  // The start is read once, so every target is a fraction of the whole move and errors cannot add
  // up. With 25 steps and dx = 1 the leader advances 0.04 m per step.
  auto moveLeader = [&](int steps, float dx) {
    Vector3 p = world.GetBodyPosition(leader);
    for (int i = 1; i <= steps; ++i) {
      world.MovePosition(leader, p + Vector3{dx * i / steps, 0, 0});
      Run(1);
    }
  };
  moveLeader(25, 1);
  ExpectNear(world.GetBodyPosition(follower), {0, -2, 0}, 0.02f);

  // The leader is at x = 1 and the follower at x = 0, so the kept offset is -1 m. When the leader
  // reaches x = 3 the follower must be at 2.
  world.SetJointConnectedBody(joint, leader);  // keeps the offset they have now
  EXPECT_EQ(world.GetJointConnectedBody(joint), leader);
  moveLeader(50, 2);
  Run(10);
  ExpectNear(world.GetBodyPosition(follower), {2, -2, 0}, 0.05f);

  world.SetJointConnectedBody(joint, {});  // back to the world, where it is now
  moveLeader(25, 1);
  ExpectNear(world.GetBodyPosition(follower), {2, -2, 0}, 0.05f);
}

TEST_F(PhysicsFixture, ConfigurableJointLetsABodyDropOnlyWithinItsLinearLimit) {
  BodyId weight = Body(BodyType::Dynamic, {0, 5, 0});
  Box(weight, "weight");
  ConfigurableJointDef def;
  def.body = weight;
  for (auto& a : def.linear) a.motion = JointMotion::Locked;
  for (auto& a : def.angular) a.motion = JointMotion::Locked;
  // Overrides the lock on Y alone, with a range from 1 m below the start to the start itself: the
  // weight drops from 5 to 4 and stops there.
  def.linear[1] = {JointMotion::Limited, -1, 0, {}};
  world.CreateConfigurableJoint(def);
  Run(75);
  ExpectNear(world.GetBodyPosition(weight), {0, 4, 0}, 0.03f);
}

TEST_F(ZeroGravityFixture, ConfigurableJointDriveTurnsAHingeToItsTarget) {
  BodyId door = Body(BodyType::Dynamic, {0, 0, 0});
  Box(door, "door", {1, 2, 0.1f});
  ConfigurableJointDef def;
  def.body = door;
  def.axis = {0, 1, 0};       // hinge about the world's up
  def.secondaryAxis = {1, 0, 0};
  for (auto& a : def.linear) a.motion = JointMotion::Locked;
  for (auto& a : def.angular) a.motion = JointMotion::Locked;
  def.angular[0].motion = JointMotion::Free;
  def.angular[0].drive = {40, 4, 45, 0, 0};
  JointId joint = world.CreateConfigurableJoint(def);
  Run(200);
  Quaternion expected = Quaternion::AngleAxis(45, Vector3::up());
  EXPECT_LT(Quaternion::Angle(world.GetBodyRotation(door), expected), 3.0f);

  // Replaces the drive of a live joint. The door has settled at 45 degrees and must now turn back
  // 75 degrees to reach -30.
  world.SetJointDrive(joint, JointDof::AngularX, {40, 4, -30, 0, 0});
  Run(200);
  EXPECT_LT(Quaternion::Angle(world.GetBodyRotation(door), Quaternion::AngleAxis(-30, Vector3::up())), 3.0f);
}

TEST(JointBreaking, AJointBreaksOnceWhenTheLoadExceedsItsBreakForce) {
  struct Case {
    float breakForce;
    bool breaks;
  } cases[] = {{50, true}, {1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakForce);
    // A new world and log for each case, so a break in the first cannot be counted in the second.
    PhysicsWorld world;
    BreakLog log;
    world.SetContactListener(&log);
    BodyDef body;
    body.position = {0, 5, 0};
    body.mass = 10;  // about 98 N of weight
    BodyId sign = world.CreateBody(body);
    ColliderDef box;
    box.body = sign;
    world.CreateCollider(box);
    FixedJointDef def;
    def.body = sign;
    def.breakForce = c.breakForce;
    JointId joint = world.CreateFixedJoint(def);
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    EXPECT_EQ(world.IsJointBroken(joint), c.breaks);
    EXPECT_EQ(log.broken.size(), c.breaks ? 1u : 0u);
    if (c.breaks) {
      EXPECT_EQ(log.broken[0], joint);
      EXPECT_LT(world.GetBodyPosition(sign).y, 4.5f);
    } else {
      EXPECT_NEAR(world.GetBodyPosition(sign).y, 5, 0.02f);
    }
  }
}

TEST_F(PhysicsFixture, DestroyingABodyTakesItsJointsAndFreesTheOtherSide) {
  BodyId anchor = Body(BodyType::Dynamic, {0, 5, 0});
  BodyId hanging = Body(BodyType::Dynamic, {0, 4, 0});
  FixedJointDef def;
  def.body = anchor;
  JointId toWorld = world.CreateFixedJoint(def);
  FixedJointDef chain;
  chain.body = hanging;
  chain.connectedBody = anchor;
  JointId toAnchor = world.CreateFixedJoint(chain);
  // The anchor is the first joint's own body, so that joint dies with it. In the second it is just
  // the connected side, so the joint survives and holds the hanging body to the world.
  world.DestroyBody(anchor);
  EXPECT_FALSE(world.IsValid(toWorld));
  ASSERT_TRUE(world.IsValid(toAnchor));
  EXPECT_TRUE(world.GetJointConnectedBody(toAnchor).IsNull());  // now held by the world
  Run(20);
  ExpectNear(world.GetBodyPosition(hanging), {0, 4, 0}, 0.02f);
}

}  // namespace
