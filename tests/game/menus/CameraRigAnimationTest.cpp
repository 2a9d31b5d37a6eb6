// The camera director turns the movement switch's, the monster's and the level's moments
// into the rig's triggers; a monster spawned later is listened to, the one it replaces no
// longer. The focus point of the road shots stays put across a road-part switch.
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/input/InputInjector.h>
#include <game/levels/FightContracts.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>
#include <game/menus/CameraRigAnimation.h>
#include <game/menus/Focus.h>
#include <gtest/gtest.h>

#include <string>

#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace camtest {

// Plays two parts in one component: the scene below refers to it as the camera director's movement
// switcher and as the level's end platform. Its events are public so that a test can raise them
// directly, as it does with Won.
class CamTestSwitcher final : public engine::Component, public game::IMovementSwitcher, public game::IEndPlatform {
  ENGINE_TYPE(CamTestSwitcher)
 public:
  void EnableRoadMovement() override { Road.Raise(); }
  void EnableFreeMovement() override { Free.Raise(); }
  engine::EventSink<>& roadMovementEnabled() override { return Road; }
  engine::EventSink<>& freeMovementEnabled() override { return Free; }
  engine::EventSink<>& won() override { return Won; }
  testkit::TestEvent<> Road, Free, Won;
};

/// Stands in for the road mover: moves its object and raises the switch events.
class CamTestMover final : public engine::Component, public game::IRoadPartSwitchSource {
  ENGINE_TYPE(CamTestMover)
 public:
  engine::EventSink<>& partOfRoadStartSwitching() override { return Start; }
  engine::EventSink<>& partOfRoadSwitched() override { return Switched; }
  // The test raises these itself and moves the object in between: Start, then the jump, then
  // Switched.
  testkit::TestEvent<> Start, Switched;
};

// A plain object rather than a component, so a test can create it on the stack and hand out its
// address as a newly spawned monster.
class Fighter final : public game::IFighter {
 public:
  engine::EventSink<>& stunned() override { return Stunned; }
  engine::EventSink<>& revived() override { return Revived; }
  engine::EventSink<>& finishAttacked() override { return FinishAttacked; }
  testkit::TestEvent<> Stunned, Revived, FinishAttacked;
};

class CamTestContainer final : public engine::Component, public game::IFighterContainer {
  ENGINE_TYPE(CamTestContainer)
 public:
  // The returned connection belongs to the subscriber, which needs it to stop listening.
  engine::Connection SubscribeCharacterInitialized(std::function<void(game::IFighter*)> handler) override {
    return Initialized.Connect(std::move(handler));
  }
  testkit::TestEvent<game::IFighter*> Initialized;
};

}  // namespace camtest

using camtest::CamTestContainer;
using camtest::CamTestMover;
using camtest::CamTestSwitcher;
// Registration lets the scene JSON create these components by type name. The using declarations
// above bring the names out of camtest so that the macro can take them unqualified.
ENGINE_REGISTER_COMPONENT(CamTestSwitcher)
ENGINE_REGISTER_COMPONENT(CamTestContainer)
ENGINE_REGISTER_COMPONENT(CamTestMover)

namespace {

// Each trigger can fire from any state and switches at once, as the durations are 0. The single
// looping clip never moves the machine on by itself, so a change of state always comes from a
// trigger. CloseShop has no state of its own and leads back to FollowOnRoad, which is also the
// default state.
const char* kController = R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{"name":"Rig",
  "parameters":[{"name":"FollowOnRoad","type":"Trigger"},{"name":"FollowOnPlatform","type":"Trigger"},
                {"name":"FinishAttack","type":"Trigger"},{"name":"BossStopped","type":"Trigger"},
                {"name":"OpenShop","type":"Trigger"},{"name":"CloseShop","type":"Trigger"},
                {"name":"ShowBoss","type":"Trigger"}],
  "clips":[{"name":"Hold","length":1,"loop":true}],
  "layers":[{"name":"Base","defaultState":"FollowOnRoad","states":[
    {"name":"FollowOnRoad","clip":"Hold"},{"name":"FollowOnPlatform","clip":"Hold"},{"name":"FinishAttack","clip":"Hold"},
    {"name":"BossStopped","clip":"Hold"},{"name":"OpenShop","clip":"Hold"},{"name":"ShowBoss","clip":"Hold"}],
   "anyStateTransitions":[
    {"destination":"FollowOnRoad","conditions":[{"mode":"If","parameter":"FollowOnRoad"}],"duration":0},
    {"destination":"FollowOnPlatform","conditions":[{"mode":"If","parameter":"FollowOnPlatform"}],"duration":0},
    {"destination":"FinishAttack","conditions":[{"mode":"If","parameter":"FinishAttack"}],"duration":0},
    {"destination":"BossStopped","conditions":[{"mode":"If","parameter":"BossStopped"}],"duration":0},
    {"destination":"OpenShop","conditions":[{"mode":"If","parameter":"OpenShop"}],"duration":0},
    {"destination":"FollowOnRoad","conditions":[{"mode":"If","parameter":"CloseShop"}],"duration":0},
    {"destination":"ShowBoss","conditions":[{"mode":"If","parameter":"ShowBoss"}],"duration":0}]}]}})";

// A loaded scene with the director, its animator and the fakes that feed it, ticked once so that
// the components have started before a test raises an event.
struct Rig {
  testkit::WorldFixture fx;
  camtest::CamTestSwitcher* switcher = nullptr;
  camtest::CamTestContainer* container = nullptr;
  engine::Animator* animator = nullptr;
  game::CameraRigAnimation* director = nullptr;

  Rig() {
    // The scene refers to this controller by path, so it has to be written before the scene is
    // loaded.
    fx.content().Write("animators/Rig.json", kController);
    fx.content().Write("scenes/Rig.json", R"({"kind":"scene","objects":[
      {"name":"Switch","components":[{"type":"CamTestSwitcher","id":"s"},{"type":"CamTestContainer","id":"c"}]},
      {"name":"Hub","components":[{"type":"LevelEvents","id":"l","fields":{"_endPlatform":"@s"}}]},
      {"name":"Rig","components":[{"type":"Animator","id":"a","fields":{"_controller":"animators/Rig"}},
        {"type":"CameraRigAnimation","id":"r","fields":{"_glormContainer":"@c","_movementSwitcher":"@s",
          "_level":"@l","_animator":"@a","_timeBeforeShowCity":0.5}}]},
      {"name":"ShopButton","components":[{"type":"Button","fields":{"_onClick":{"calls":[{"target":"@r","method":"OpenShop"}]}}}]}]})");
    std::string error;
    EXPECT_TRUE(fx.world().LoadSceneNow("Rig", &error)) << error;
    switcher = testkit::Get<camtest::CamTestSwitcher>(fx, "Switch");
    container = testkit::Get<camtest::CamTestContainer>(fx, "Switch");
    animator = testkit::Get<engine::Animator>(fx, "Rig");
    director = testkit::Get<game::CameraRigAnimation>(fx, "Rig");
    fx.Tick();
  }
  // Ticks twice before looking, which gives a trigger time to be set and then acted on. Since this
  // moves time forward, checks that depend on exact timing read the animator directly instead.
  bool In(const char* state) {
    fx.Tick();
    fx.Tick();
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

}  // namespace

TEST(CameraRigAnimation, MovementSwitchesAndTheFinishingBlowChooseTheShot) {
  Rig r;
  ASSERT_TRUE(r.switcher && r.container && r.animator);
  // The rig starts in FollowOnRoad, so the road trigger proves something only after the platform
  // shot has been reached first.
  r.switcher->EnableFreeMovement();
  EXPECT_TRUE(r.In("FollowOnPlatform"));
  r.switcher->EnableRoadMovement();
  EXPECT_TRUE(r.In("FollowOnRoad"));

  camtest::Fighter first, second;
  r.container->Initialized.Raise(&first);
  // The second monster takes the first one's place, and the director has to drop its subscription
  // to the first.
  r.container->Initialized.Raise(&second);
  first.FinishAttacked.Raise();
  EXPECT_TRUE(r.In("FollowOnRoad")) << "the replaced monster is no longer listened to";
  second.FinishAttacked.Raise();
  EXPECT_TRUE(r.In("FinishAttack"));
  EXPECT_EQ(r.fx.errorCount(), 0);
}

TEST(CameraRigAnimation, TheCityFollowsTheWinAfterItsDelayAndTheShopAndBossKeyChooseTheirShots) {
  Rig r;
  ASSERT_TRUE(r.director);
  r.switcher->Won.Raise();
  // The delay is set to 0.5 s in the scene. Twelve ticks of 1/30 s make 0.4 s, too early for the
  // city; six more bring it to 0.6 s.
  r.fx.Tick(12, 1.0f / 30);  // 0.4 s
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("FollowOnRoad"));
  r.fx.Tick(6, 1.0f / 30);
  EXPECT_TRUE(r.In("BossStopped"));

  r.director->OpenShop();
  EXPECT_TRUE(r.In("OpenShop"));
  // Coming from the OpenShop state, this shows that the CloseShop trigger really changes the shot.
  r.director->CloseShop();
  EXPECT_TRUE(r.In("FollowOnRoad")) << "closing the shop goes back to the road shot";

  engine::InputInjector::PressKey(engine::KeyCode::Space);
  EXPECT_TRUE(r.In("ShowBoss"));
  EXPECT_EQ(r.fx.errorCount(), 0);
}

TEST(CameraRigAnimation, AWinWhileDisabledShowsNoCity) {
  Rig r;
  r.switcher->Won.Raise();
  // The win has already started the delay, so disabling has to cancel the pending city shot. The
  // 30 ticks that follow cover 1 s, twice the delay.
  r.director->SetEnabled(false);
  r.fx.Tick(30, 1.0f / 30);
  EXPECT_TRUE(r.In("FollowOnRoad"));
}

// The focus point is a child of the mover, so without a correction it would jump along when the
// mover is set to the start of the next road part.
TEST(Focus, StaysWhereItWasWhenTheMoverJumpsToTheNextPartAndSubscribesOnce) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Focus.json", R"({"kind":"scene","objects":[
    {"name":"Mover","components":[{"type":"CamTestMover","id":"m"}],"children":[
      {"name":"CameraFocus","position":[0,2,0],"components":[{"type":"Focus","fields":{"_roadMovement":"@m"}}]}]}]})");
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow("Focus", &error)) << error;
  auto* mover = testkit::Get<camtest::CamTestMover>(fx, "Mover");
  auto* focus = testkit::Get<game::Focus>(fx, "Mover/CameraFocus");
  ASSERT_TRUE(mover && focus);
  engine::Transform* point = focus->transform();

  // Going off and on again must leave exactly one subscription per event; a second one would
  // handle each switch twice.
  focus->gameObject()->SetActive(false);
  focus->gameObject()->SetActive(true);
  EXPECT_EQ(mover->Start.SubscriberCount(), 1);
  EXPECT_EQ(mover->Switched.SubscriberCount(), 1);

  // Start comes before the jump, while the point is still at its old world position, and Switched
  // comes after it, when the point can be put back.
  mover->Start.Raise();
  mover->transform()->SetPosition({3, 0, 10});  // the start of the next part
  mover->Switched.Raise();
  EXPECT_EQ(point->position(), engine::Vector3(0, 2, 0));
  // The mover is neither turned nor scaled, so the local position is the world position less the
  // mover's: (0, 2, 0) - (3, 0, 10) = (-3, 2, -10).
  EXPECT_EQ(point->localPosition(), engine::Vector3(-3, 2, -10));

  // Moving on from there carries the point along.
  mover->transform()->SetPosition({3, 0, 11});
  // The point is held only during the switch. It stays a child of the mover, so the step from z 10
  // to z 11 takes it from z 0 to z 1.
  EXPECT_EQ(point->position(), engine::Vector3(0, 2, 1));

  focus->gameObject()->SetActive(false);
  // An inactive focus point must leave no handler behind on the mover.
  EXPECT_EQ(mover->Start.SubscriberCount(), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}
