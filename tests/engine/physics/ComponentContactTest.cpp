// Contacts as components hear them: through OnCollision*/OnTrigger*, on the collider's
// object and on its body's object, and never again from a collider switched off.
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/physics/PhysicsSystem.h>

#include "ComponentTestKit.h"

namespace physcomp_test {
namespace {

enum class Mover { KinematicByTransform, DynamicByVelocity };
enum class Target { Static, Kinematic, Dynamic };

struct PairCase {
  const char* name;
  Mover mover;
  Target target;
  bool targetTrigger;
};

// Readable in failure messages and test lists (a struct prints as its raw bytes otherwise).
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

constexpr float kSpeed = 3.0f;

// Moves its object along +x: a kinematic one by its transform every frame (as the monster
// follows the road) or every fixed step, a dynamic one by its velocity every fixed step.
class Drive : public Component {
 public:
  Rigidbody* body = nullptr;
  bool byTransform = true;
  bool perFrame = true;
  void OnFrame() override {
    if (byTransform && perFrame) transform()->Translate(Vector3{kSpeed, 0, 0} * Time::deltaTime(), true);
  }
  void OnFixedStep() override {
    if (!byTransform) body->SetVelocity({kSpeed, 0, 0});
    else if (!perFrame) transform()->Translate(Vector3{kSpeed, 0, 0} * Time::deltaTime(), true);
  }
};

class EveryPairing : public ::testing::TestWithParam<PairCase> {};

// The mover starts 3 m short of the target, meets it after about 0.67 s, keeps pushing (or
// overlapping) until 1.2 s, is then moved away by its transform, and the world runs on.
TEST_P(EveryPairing, BothSidesHearEnterStayAndExitOnceEach) {
  const PairCase& pc = GetParam();
  testkit::WorldFixture fx;
  Physics::SetGravity({0, 0, 0});
  ContactLog log;

  GameObject* target = Object("target", {0, 0, 0});
  if (pc.target != Target::Static) {
    Rigidbody* rb = Body(target, pc.target == Target::Kinematic, 50);
    rb->SetDrag(20);  // a pushed crate must not outrun its pusher and lose the contact
  }
  Box(target, {1, 1, 1}, pc.targetTrigger);
  Record(target, log);

  GameObject* mover = Object("mover", {-3, 0, 0});
  Rigidbody* rb = Body(mover, pc.mover == Mover::KinematicByTransform);
  rb->SetUseGravity(false);
  Box(mover);
  auto* drive = mover->AddComponent<Drive>();
  drive->body = rb;
  drive->byTransform = pc.mover == Mover::KinematicByTransform;
  // Frames of 1/60 s against steps of 0.02 s give a per-frame mover a per-step speed of
  // 2.5 or 5 m/s: it kicks a dynamic crate ahead and meets it again. True to physics, but
  // not what this table is about, so that one pushes evenly.
  drive->perFrame = pc.target != Target::Dynamic || pc.targetTrigger;
  Record(mover, log);

  fx.RunFor(1.2f);
  drive->SetEnabled(false);
  mover->transform()->SetPosition({50, 0, 0});
  fx.RunFor(0.3f);

  const std::string family = pc.targetTrigger ? "Trigger" : "Collision";
  for (const char* side : {"mover", "target"}) {
    std::string other = side == std::string("mover") ? "target" : "mover";
    EXPECT_EQ(log.Sequence(side), (std::vector<std::string>{family + "Enter " + other, family + "Stay " + other,
                                                            family + "Exit " + other}))
        << side;
    EXPECT_EQ(log.Count(side, family + "Enter"), 1) << side;
    EXPECT_EQ(log.Count(side, family + "Exit"), 1) << side;
  }
  EXPECT_EQ(fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryPairing,
    ::testing::Values(PairCase{"KinematicIntoStaticCollider", Mover::KinematicByTransform, Target::Static, false},
                      PairCase{"KinematicIntoStaticTrigger", Mover::KinematicByTransform, Target::Static, true},
                      PairCase{"KinematicIntoKinematicCollider", Mover::KinematicByTransform, Target::Kinematic, false},
                      PairCase{"KinematicIntoKinematicTrigger", Mover::KinematicByTransform, Target::Kinematic, true},
                      PairCase{"KinematicIntoDynamicCollider", Mover::KinematicByTransform, Target::Dynamic, false},
                      PairCase{"KinematicIntoDynamicTrigger", Mover::KinematicByTransform, Target::Dynamic, true},
                      PairCase{"DynamicIntoStaticCollider", Mover::DynamicByVelocity, Target::Static, false},
                      PairCase{"DynamicIntoStaticTrigger", Mover::DynamicByVelocity, Target::Static, true},
                      PairCase{"DynamicIntoKinematicCollider", Mover::DynamicByVelocity, Target::Kinematic, false},
                      PairCase{"DynamicIntoKinematicTrigger", Mover::DynamicByVelocity, Target::Kinematic, true},
                      PairCase{"DynamicIntoDynamicCollider", Mover::DynamicByVelocity, Target::Dynamic, false},
                      PairCase{"DynamicIntoDynamicTrigger", Mover::DynamicByVelocity, Target::Dynamic, true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The monster's run in small: its kinematic root is moved by its transform each frame and
// carries a trigger shape on a child; it crosses a road trigger, then runs into a prop.
TEST_F(ZeroGravity, KinematicRunnerCrossesATriggerThenHitsAKinematicProp) {
  ContactLog log;
  GameObject* runner = Object("runner", {-4, 0, 0});
  Body(runner, true);
  Record(runner, log)->name = "runnerRoot";
  GameObject* shape = Object("shape", {-4, 0, 0}, runner->transform());
  Box(shape, {0.8f, 0.8f, 0.8f});
  Record(shape, log);
  auto* drive = runner->AddComponent<Drive>();

  GameObject* gate = Object("gate", {-1.5f, 0, 0});
  Box(gate, {0.2f, 3, 3}, true);
  Record(gate, log);
  GameObject* prop = Object("prop", {1, 0, 0});
  Body(prop, true);
  Box(prop);
  Record(prop, log);

  fx.RunFor(1.6f);  // 4.8 m: through the gate and into the prop
  drive->SetEnabled(false);

  EXPECT_EQ(log.Sequence("gate"), (std::vector<std::string>{"TriggerEnter shape", "TriggerStay shape",
                                                            "TriggerExit shape"}));
  EXPECT_EQ(log.Sequence("prop"), (std::vector<std::string>{"CollisionEnter shape", "CollisionStay shape"}));
  // The shape's object and the root holding the body hear the same, in the same order.
  std::vector<std::string> expected{"TriggerEnter gate", "TriggerStay gate", "TriggerExit gate",
                                    "CollisionEnter prop", "CollisionStay prop"};
  EXPECT_EQ(log.Sequence("shape"), expected);
  EXPECT_EQ(log.Sequence("runnerRoot"), expected);
}

// A body made of its own box and a child's box falls onto the ground: each collider's
// contact reaches its own object and the body's object, the body's object once per
// collider, and the ground sees who was hit through the body.
TEST_F(PhysicsWorldFixture, CallbacksReachTheColliderObjectAndTheBodyObject) {
  ContactLog log;
  GameObject* ground = Object("ground", {0, -0.5f, 0});
  Box(ground, {20, 1, 20});
  Record(ground, log);

  GameObject* crate = Object("crate", {0, 1, 0});
  Rigidbody* body = Body(crate);
  BoxCollider* own = Box(crate);
  Record(crate, log);
  GameObject* leg = Object("leg", {2, 1, 0}, crate->transform());
  BoxCollider* legBox = Box(leg);
  Record(leg, log);

  fx.RunFor(1.0f, kStep);

  EXPECT_EQ(log.Count("crate", "CollisionEnter"), 2);  // its own box and the leg's
  EXPECT_EQ(log.Count("leg", "CollisionEnter"), 1);
  EXPECT_EQ(log.Count("ground", "CollisionEnter"), 2);

  std::vector<Collider*> thisColliders;
  for (const auto& e : log.entries)
    if (e.receiver == "crate" && e.event == "CollisionEnter") thisColliders.push_back(e.record.thisCollider);
  EXPECT_NE(std::find(thisColliders.begin(), thisColliders.end(), own), thisColliders.end());
  EXPECT_NE(std::find(thisColliders.begin(), thisColliders.end(), legBox), thisColliders.end());

  const ContactEntry* legHit = nullptr;
  for (const auto& e : log.entries)
    if (e.receiver == "ground" && e.event == "CollisionEnter" && e.record.collider == legBox) legHit = &e;
  ASSERT_NE(legHit, nullptr);
  EXPECT_EQ(legHit->other, "leg");
  EXPECT_EQ(legHit->record.gameObject, leg);
  EXPECT_EQ(legHit->record.rigidbody, body);
  EXPECT_EQ(legHit->record.transform, crate->transform());
  ASSERT_FALSE(legHit->points.empty());
  // Seen by the ground: the normal points from the leg towards it, and the leg comes down on it.
  EXPECT_LT(legHit->points[0].normal.y, -0.9f);
  EXPECT_GT(legHit->record.relativeVelocity.y, 1.0f);

  const ContactEntry* onLeg = log.First("leg", "CollisionEnter");
  ASSERT_NE(onLeg, nullptr);
  EXPECT_EQ(onLeg->record.collider->gameObject(), ground);
  EXPECT_EQ(onLeg->record.rigidbody, nullptr);
  EXPECT_EQ(onLeg->record.transform, ground->transform());
  ASSERT_FALSE(onLeg->points.empty());
  EXPECT_GT(onLeg->points[0].normal.y, 0.9f);  // from the ground towards the leg
  EXPECT_LT(onLeg->record.relativeVelocity.y, -1.0f);
}

enum class SwitchOff { DisableCollider, DeactivateObject, DestroyColliderNow, DestroyObjectNow };

const char* SwitchOffName(SwitchOff how) {
  switch (how) {
    case SwitchOff::DisableCollider: return "DisableCollider";
    case SwitchOff::DeactivateObject: return "DeactivateObject";
    case SwitchOff::DestroyColliderNow: return "DestroyColliderNow";
    case SwitchOff::DestroyObjectNow: return "DestroyObjectNow";
  }
  return "Unknown";
}
void PrintTo(SwitchOff how, std::ostream* os) { *os << SwitchOffName(how); }

// Switches its object's collider off from inside the first trigger callback it hears.
class SwitchOffOnEnter : public Component {
 public:
  SwitchOff how = SwitchOff::DisableCollider;
  int heard = 0;
  void OnTriggerEnter(Collider*) override {
    ++heard;
    ++*counter;
    Collider* c = GetComponent<Collider>();
    switch (how) {
      case SwitchOff::DisableCollider: c->SetEnabled(false); break;
      case SwitchOff::DeactivateObject: gameObject()->SetActive(false); break;
      case SwitchOff::DestroyColliderNow: DestroyImmediate(c); break;
      case SwitchOff::DestroyObjectNow: DestroyImmediate(gameObject()); break;  // nothing of this after it
    }
  }
  int* counter = nullptr;
};

class SwitchedOffInACallback : public ::testing::TestWithParam<SwitchOff> {};

// The mover lands on two triggers in one step, so two pairs start together. The first
// callback on the mover switches its collider off: nobody hears the second pair, the
// component after the switch hears nothing, and no stay or exit ever follows.
TEST_P(SwitchedOffInACallback, TheColliderHearsNothingMore) {
  testkit::WorldFixture fx;
  Physics::SetGravity({0, 0, 0});
  ContactLog log;
  for (float x : {-1.0f, 1.0f}) {
    GameObject* zone = Object(x < 0 ? "zoneA" : "zoneB", {x, 0, 0});
    Box(zone, {1, 1, 1}, true);
    Record(zone, log);
  }
  GameObject* mover = Object("mover", {0, 10, 0});
  Body(mover, true);
  Box(mover, {2.5f, 1, 1});
  int heard = 0;
  auto* off = mover->AddComponent<SwitchOffOnEnter>();
  off->how = GetParam();
  off->counter = &heard;
  Record(mover, log);

  fx.Tick(2, kStep);
  mover->transform()->SetPosition({0, 0, 0});
  fx.Tick(10, kStep);

  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.CountFor("mover"), 0);
  // At most the zone whose report came first, before the mover's own callback ran.
  EXPECT_LE(log.Count("zoneA", "TriggerEnter") + log.Count("zoneB", "TriggerEnter"), 1);
  EXPECT_EQ(log.Count("zoneA", "TriggerStay") + log.Count("zoneB", "TriggerStay"), 0);
  EXPECT_EQ(log.Count("zoneA", "TriggerExit") + log.Count("zoneB", "TriggerExit"), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOffInACallback,
                         ::testing::Values(SwitchOff::DisableCollider, SwitchOff::DeactivateObject,
                                           SwitchOff::DestroyColliderNow, SwitchOff::DestroyObjectNow),
                         [](const ::testing::TestParamInfo<SwitchOff>& info) { return std::string(SwitchOffName(info.param)); });

// A collider turned back on is a fresh contact: enter again, no exit for the break.
TEST_F(ZeroGravity, ReEnabledColliderEntersAgain) {
  ContactLog log;
  GameObject* zone = Object("zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  Record(zone, log);
  GameObject* visitor = Object("visitor", {0, 0, 0});
  Body(visitor, true);
  BoxCollider* box = Box(visitor);

  Steps(3);
  box->SetEnabled(false);
  Steps(3);
  box->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(log.Sequence("zone"), (std::vector<std::string>{"TriggerEnter visitor", "TriggerStay visitor",
                                                            "TriggerEnter visitor", "TriggerStay visitor"}));
}

TEST_F(PhysicsWorldFixture, TimeScaleZeroRunsNoFixedSteps) {
  GameObject* crate = Object("crate", {0, 5, 0});
  Body(crate);
  Box(crate);
  Steps(1);
  const long long steps = PhysicsSystem::Get().stepCount();
  const float y = crate->transform()->position().y;

  Time::SetTimeScale(0);
  fx.Tick(30, 1.0f / 60.0f);
  EXPECT_EQ(PhysicsSystem::Get().stepCount(), steps);
  EXPECT_EQ(crate->transform()->position().y, y);

  Time::SetTimeScale(1);
  Steps(5);
  EXPECT_EQ(PhysicsSystem::Get().stepCount(), steps + 5);
  EXPECT_LT(crate->transform()->position().y, y);
}

}  // namespace
}  // namespace physcomp_test
