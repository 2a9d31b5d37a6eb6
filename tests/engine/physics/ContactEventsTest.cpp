#include "PhysicsTestKit.h"

using namespace physics_test;

namespace {

enum class Mover { Dynamic, Kinematic };
enum class Target { StaticCollider, StaticBody, KinematicBody, DynamicBody };

struct ContactCase {
  Mover mover;
  Target target;
  bool targetTrigger;
  bool moverTrigger;  // the trigger rides on the moving body
};

std::string Describe(const ContactCase& c) {
  const char* movers[] = {"dynamic", "kinematic"};
  const char* targets[] = {"static collider", "static body", "kinematic body", "dynamic body"};
  return std::string(movers[int(c.mover)]) + (c.moverTrigger ? " trigger" : "") + " into " + targets[int(c.target)] +
         (c.targetTrigger ? " trigger" : "");
}

// A mover drives into a target and keeps pushing (or overlapping) for a while, is then
// teleported away, and the world steps on. Every kind of body meets every kind of target.
TEST(ContactEvents, EveryPairingReportsEnterStayAndExitExactlyOnce) {
  const ContactCase cases[] = {
      {Mover::Dynamic, Target::StaticCollider, false, false},   {Mover::Dynamic, Target::StaticBody, false, false},
      {Mover::Dynamic, Target::KinematicBody, false, false},    {Mover::Dynamic, Target::DynamicBody, false, false},
      {Mover::Kinematic, Target::StaticCollider, false, false}, {Mover::Kinematic, Target::StaticBody, false, false},
      {Mover::Kinematic, Target::KinematicBody, false, false},  {Mover::Kinematic, Target::DynamicBody, false, false},
      {Mover::Dynamic, Target::StaticCollider, true, false},    {Mover::Dynamic, Target::StaticBody, true, false},
      {Mover::Dynamic, Target::KinematicBody, true, false},     {Mover::Dynamic, Target::DynamicBody, true, false},
      {Mover::Kinematic, Target::StaticCollider, true, false},  {Mover::Kinematic, Target::StaticBody, true, false},
      {Mover::Kinematic, Target::KinematicBody, true, false},   {Mover::Kinematic, Target::DynamicBody, true, false},
      {Mover::Dynamic, Target::StaticCollider, false, true},    {Mover::Kinematic, Target::StaticCollider, false, true},
      {Mover::Kinematic, Target::KinematicBody, false, true},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    PhysicsWorld world(WorldDef{{0, 0, 0}});
    ContactLog log;
    world.SetContactListener(&log);

    BodyId target;
    if (c.target != Target::StaticCollider) {
      BodyDef def;
      def.type = c.target == Target::StaticBody      ? BodyType::Static
                 : c.target == Target::KinematicBody ? BodyType::Kinematic
                                                     : BodyType::Dynamic;
      def.drag = 20;  // a pushed crate must not outrun its pusher and lose the contact
      target = world.CreateBody(def);
    }
    ColliderDef targetDef;
    targetDef.body = target;
    targetDef.isTrigger = c.targetTrigger;
    targetDef.userData = Tag("target");
    world.CreateCollider(targetDef);

    BodyDef moverDef;
    moverDef.type = c.mover == Mover::Dynamic ? BodyType::Dynamic : BodyType::Kinematic;
    moverDef.position = {-2, 0, 0};
    BodyId mover = world.CreateBody(moverDef);
    ColliderDef moverCollider;
    moverCollider.shape = BoxShape{{}, {0.5f, 0.5f, 0.5f}};
    moverCollider.body = mover;
    moverCollider.isTrigger = c.moverTrigger;
    moverCollider.userData = Tag("mover");
    world.CreateCollider(moverCollider);

    const bool trigger = c.targetTrigger || c.moverTrigger;
    const std::string pair = ContactLog::Pair("mover", "target");
    const std::string enter = trigger ? "TriggerEnter" : "CollisionEnter";
    const std::string stay = trigger ? "TriggerStay" : "CollisionStay";
    const std::string exit = trigger ? "TriggerExit" : "CollisionExit";

    // 0.6 s at 4 m/s: it meets the target after about 0.31 s and is still on it at the end.
    float x = -2;
    for (int i = 0; i < 30; ++i) {
      x += 4 * kStep;
      if (c.mover == Mover::Dynamic) {
        world.SetLinearVelocity(mover, {4, 0, 0});
      } else {
        world.MovePosition(mover, {x, 0, 0});
      }
      ++log.step;
      world.Step(kStep);
    }
    EXPECT_EQ(log.Count(enter, pair), 1);
    EXPECT_GE(log.Count(stay, pair), 5);
    EXPECT_EQ(log.Count(exit, pair), 0);
    EXPECT_EQ(log.Sequence(pair).front(), enter);
    EXPECT_EQ(log.entries.size(), size_t(log.Count(enter, pair) + log.Count(stay, pair)))
        << "only the mover-target pair, and only of the expected kind";

    world.SetBodyPose(mover, {-10, 0, 0}, {});
    int before = int(log.entries.size());
    for (int i = 0; i < 6; ++i) world.Step(kStep);
    EXPECT_EQ(log.Count(exit, pair), 1);
    EXPECT_EQ(int(log.entries.size()), before + 1) << "nothing after the exit";
  }
}

TEST_F(ZeroGravityFixture, StaticCollidersNeverReportToEachOther) {
  Box({}, "trigger", {2, 2, 2}, {}, true);
  ColliderId wall = Box({}, "wall", {1, 1, 1}, {5, 0, 0});
  BodyId staticBody = Body(BodyType::Static, {0, 5, 0});
  Box(staticBody, "static body");
  Run(2);
  world.SetColliderPose(wall, {0.5f, 0, 0}, {});
  world.SetBodyPose(staticBody, {0, 0.5f, 0}, {});
  Run(5);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ZeroGravityFixture, KinematicBodyMovedThroughStaticTriggerEntersThenExits) {
  Box({}, "zone", {1, 4, 4}, {}, true);
  BodyId mover = Body(BodyType::Kinematic, {-3, 0, 0});
  Box(mover, "monster", {0.5f, 0.5f, 0.5f});
  for (int i = 1; i <= 100; ++i) {  // 6 m at 3 m/s: in, through and out the far side
    world.MovePosition(mover, {-3 + 0.06f * i, 0, 0});
    Run(1);
  }
  const std::string pair = ContactLog::Pair("monster", "zone");
  EXPECT_EQ(log.Sequence(pair), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
  EXPECT_EQ(log.Count("TriggerEnter", pair), 1);
  EXPECT_EQ(log.Count("TriggerExit", pair), 1);
  // Overlap runs from x = -0.75 to 0.75: 1.5 m at 0.06 m per step is about 25 steps.
  EXPECT_NEAR(log.Count("TriggerStay", pair), 24, 3);
}

// Hundreds of pairs start and end while others persist, which reshuffles the pair
// bookkeeping every step; each pass must still enter and exit every pair exactly once.
TEST_F(ZeroGravityFixture, ManyPairsComingAndGoingEachEnterAndExitOnce) {
  constexpr int kZones = 300;
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < kZones; ++i) names.push_back("zone" + std::to_string(i));
  for (int i = 0; i < kZones; ++i) Box({}, names[i].c_str(), {0.4f, 4, 4}, {float(i), 0, 0}, true);
  BodyId sweeper = Body(BodyType::Kinematic, {-2, 0, 0});
  Box(sweeper, "sweeper", {2.5f, 1, 1});  // always overlaps two to four zones
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 1; i <= 160; ++i) {
      float t = i / 160.0f;
      float x = pass == 0 ? -2 + t * (kZones + 3) : kZones + 1 - t * (kZones + 3);
      world.MovePosition(sweeper, {x, 0, 0});
      Run(1);
    }
  }
  for (int i = 0; i < kZones; ++i) {
    const std::string pair = ContactLog::Pair("sweeper", names[i]);
    ASSERT_EQ(log.Count("TriggerEnter", pair), 2) << names[i];
    ASSERT_EQ(log.Count("TriggerExit", pair), 2) << names[i];
  }
}

enum class Removal { DisableCollider, DestroyCollider, DestroyBody };

// A kinematic box is teleported onto two static boxes at once, so both pairs start in the
// same step. The first report makes it go away; the second pair must not be reported.
TEST_F(ZeroGravityFixture, ColliderRemovedInACallbackGetsNoFurtherReports) {
  for (Removal removal : {Removal::DisableCollider, Removal::DestroyCollider, Removal::DestroyBody}) {
    SCOPED_TRACE(int(removal));
    PhysicsWorld w(WorldDef{{0, 0, 0}});
    ContactLog events;
    w.SetContactListener(&events);
    auto box = [&](BodyId body, const char* name, Vector3 at) {
      ColliderDef def;
      def.body = body;
      def.position = at;
      def.userData = Tag(name);
      return w.CreateCollider(def);
    };
    box({}, "left", {-0.6f, 0, 0});
    box({}, "right", {0.6f, 0, 0});
    BodyDef def;
    def.type = BodyType::Kinematic;
    def.position = {0, 5, 0};
    BodyId prop = w.CreateBody(def);
    ColliderId propCollider = box(prop, "prop", {});
    events.onReport = [&](const ContactLog::Entry&, const ContactSide&, const ContactSide&) {
      if (removal == Removal::DisableCollider) w.SetColliderEnabled(propCollider, false);
      if (removal == Removal::DestroyCollider) w.DestroyCollider(propCollider);
      if (removal == Removal::DestroyBody) w.DestroyBody(prop);
    };
    w.Step(kStep);
    w.SetBodyPose(prop, {0, 0, 0}, {});
    for (int i = 0; i < 5; ++i) w.Step(kStep);
    EXPECT_EQ(events.CountInvolving("prop"), 1);

    if (removal == Removal::DisableCollider) {
      // Coming back is a fresh contact with both neighbours.
      events.onReport = nullptr;
      events.entries.clear();
      w.SetColliderEnabled(propCollider, true);
      w.Step(kStep);
      EXPECT_EQ(events.Count("CollisionEnter", ContactLog::Pair("left", "prop")), 1);
      EXPECT_EQ(events.Count("CollisionEnter", ContactLog::Pair("prop", "right")), 1);
    }
  }
}

TEST_F(PhysicsFixture, SwitchingBodyTypeKeepsItsContacts) {
  Ground();
  BodyId crate = Body(BodyType::Dynamic, {0, 0.6f, 0});
  Box(crate, "crate");
  Run(20);
  const std::string pair = ContactLog::Pair("crate", "ground");
  ASSERT_EQ(log.Count("CollisionEnter", pair), 1);
  world.SetBodyType(crate, BodyType::Kinematic);
  Run(3);
  world.SetBodyType(crate, BodyType::Dynamic);
  Run(3);
  EXPECT_EQ(log.Count("CollisionEnter", pair), 1);
  EXPECT_EQ(log.Count("CollisionExit", pair), 0);
  EXPECT_EQ(log.Sequence(pair), (std::vector<std::string>{"CollisionEnter", "CollisionStay"}));
}

TEST_F(PhysicsFixture, CollisionRecordSeesTheImpactFromEitherSide) {
  Ground();
  BodyId ball = Body(BodyType::Dynamic, {0, 1.5f, 0});
  ColliderDef def;
  def.shape = SphereShape{{}, 0.5f};
  def.body = ball;
  def.userData = Tag("ball");
  world.CreateCollider(def);
  Run(40);
  ASSERT_EQ(log.enters.size(), 1u);
  ContactReport c = log.enters[0];
  if (NameOf(c.self.colliderUserData) != "ball") c = c.Swapped();
  EXPECT_EQ(c.self.body, ball);
  EXPECT_TRUE(c.other.body.IsNull());
  EXPECT_EQ(NameOf(c.other.colliderUserData), "ground");
  // Falling 1 m gives about 4.4 m/s downwards, relative to the ground.
  EXPECT_LT(c.relativeVelocity.y, -3.5f);
  ASSERT_FALSE(log.enterPoints[0].empty());
  ContactPoint p = log.enterPoints[0][0];
  bool recordedFromBall = NameOf(log.enters[0].self.colliderUserData) == "ball";
  Vector3 normalOnBall = recordedFromBall ? p.normal : -p.normal;
  ExpectNear(normalOnBall, {0, 1, 0}, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(p.point.y, 0, 0.05f);
}

// Two colliders on one body, on different layers: the lower one is on a layer the ground
// ignores, so the body falls until its upper collider lands, and only that one reports.
TEST_F(PhysicsFixture, CompoundBodyFiltersAndReportsEachColliderOnItsOwn) {
  world.SetLayerCollision(1, 3, false);
  ColliderDef ground;
  ground.shape = BoxShape{{}, {20, 1, 20}};
  ground.position = {0, -0.5f, 0};
  ground.layer = 3;
  ground.userData = Tag("ground");
  world.CreateCollider(ground);

  BodyId body = Body(BodyType::Dynamic, {0, 3, 0});
  world.SetConstraints(body, BodyConstraints::FreezeRotation);
  ColliderDef low;
  low.body = body;
  low.position = {0, -0.5f, 0};
  low.layer = 1;
  low.userData = Tag("low");
  world.CreateCollider(low);
  ColliderDef high = low;
  high.position = {0, 0.5f, 0};
  high.layer = 2;
  high.userData = Tag("high");
  world.CreateCollider(high);

  Run(100);
  EXPECT_NEAR(world.GetBodyPosition(body).y, 0.0f, 0.05f);  // high's bottom face on the ground
  EXPECT_EQ(log.Count("CollisionEnter", ContactLog::Pair("ground", "high")), 1);
  EXPECT_EQ(log.CountInvolving("low"), 0);
}

}  // namespace
