// The camera director turns the movement switch's and the monster's moments into the rig's
// triggers; a monster spawned later is listened to, the one it replaces no longer.
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FightContracts.h>
#include <game/levels/RoadContracts.h>
#include <game/menus/CameraRigAnimation.h>
#include <gtest/gtest.h>

#include <string>

#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace camtest {

class CamTestSwitcher final : public engine::Component, public game::IMovementSwitcher {
  ENGINE_TYPE(CamTestSwitcher)
 public:
  void EnableRoadMovement() override { Road.Raise(); }
  void EnableFreeMovement() override { Free.Raise(); }
  engine::EventSink<>& roadMovementEnabled() override { return Road; }
  engine::EventSink<>& freeMovementEnabled() override { return Free; }
  testkit::TestEvent<> Road, Free;
};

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
  engine::Connection SubscribeCharacterInitialized(std::function<void(game::IFighter*)> handler) override {
    return Initialized.Connect(std::move(handler));
  }
  testkit::TestEvent<game::IFighter*> Initialized;
};

}  // namespace camtest

using camtest::CamTestContainer;
using camtest::CamTestSwitcher;
ENGINE_REGISTER_COMPONENT(CamTestSwitcher)
ENGINE_REGISTER_COMPONENT(CamTestContainer)

namespace {

const char* kController = R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{"name":"Rig",
  "parameters":[{"name":"FollowOnRoad","type":"Trigger"},{"name":"FollowOnPlatform","type":"Trigger"},
                {"name":"FinishAttack","type":"Trigger"}],
  "clips":[{"name":"Hold","length":1,"loop":true}],
  "layers":[{"name":"Base","defaultState":"FollowOnRoad","states":[
    {"name":"FollowOnRoad","clip":"Hold"},{"name":"FollowOnPlatform","clip":"Hold"},{"name":"FinishAttack","clip":"Hold"}],
   "anyStateTransitions":[
    {"destination":"FollowOnRoad","conditions":[{"mode":"If","parameter":"FollowOnRoad"}],"duration":0},
    {"destination":"FollowOnPlatform","conditions":[{"mode":"If","parameter":"FollowOnPlatform"}],"duration":0},
    {"destination":"FinishAttack","conditions":[{"mode":"If","parameter":"FinishAttack"}],"duration":0}]}]}})";

struct Rig {
  testkit::WorldFixture fx;
  camtest::CamTestSwitcher* switcher = nullptr;
  camtest::CamTestContainer* container = nullptr;
  engine::Animator* animator = nullptr;

  Rig() {
    fx.content().Write("animators/Rig.json", kController);
    fx.content().Write("scenes/Rig.json", R"({"kind":"scene","objects":[
      {"name":"Switch","components":[{"type":"CamTestSwitcher","id":"s"},{"type":"CamTestContainer","id":"c"}]},
      {"name":"Rig","components":[{"type":"Animator","id":"a","fields":{"_controller":"animators/Rig"}},
        {"type":"CameraRigAnimation","fields":{"_glormContainer":"@c","_movementSwitcher":"@s","_animator":"@a"}}]}]})");
    std::string error;
    EXPECT_TRUE(fx.world().LoadSceneNow("Rig", &error)) << error;
    switcher = testkit::Get<camtest::CamTestSwitcher>(fx, "Switch");
    container = testkit::Get<camtest::CamTestContainer>(fx, "Switch");
    animator = testkit::Get<engine::Animator>(fx, "Rig");
    fx.Tick();
  }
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
  r.switcher->EnableFreeMovement();
  EXPECT_TRUE(r.In("FollowOnPlatform"));
  r.switcher->EnableRoadMovement();
  EXPECT_TRUE(r.In("FollowOnRoad"));

  camtest::Fighter first, second;
  r.container->Initialized.Raise(&first);
  r.container->Initialized.Raise(&second);
  first.FinishAttacked.Raise();
  EXPECT_TRUE(r.In("FollowOnRoad")) << "the replaced monster is no longer listened to";
  second.FinishAttacked.Raise();
  EXPECT_TRUE(r.In("FinishAttack"));
  EXPECT_EQ(r.fx.errorCount(), 0);
}
