// Joints through their components: they hold, they break with a message to their object,
// they let go when disconnected or when the other body goes, and they come from scene files.
#include <engine/core/Serialization.h>
#include <engine/core/World.h>
#include <engine/physics/ConfigurableJoint.h>
#include <engine/physics/FixedJoint.h>
#include <engine/physics/IJointBreakReceiver.h>

#include "ComponentTestKit.h"

namespace physcomp_test {
namespace {

class BreakListener : public Component, public IJointBreakReceiver {
 public:
  std::vector<float> forces;
  void OnJointBreak(float breakForce) override { forces.push_back(breakForce); }
};

// A kinematic hook at y = 5 holding a dynamic weight 1 m below it.
struct Hanging : PhysicsWorldFixture {
  Hanging() {
    hook = Object("hook", {0, 5, 0});
    hookBody = Body(hook, true);
    Box(hook, {0.5f, 0.5f, 0.5f});
    weight = Object("weight", {0, 4, 0});
    weightBody = Body(weight);
    Box(weight, {0.5f, 0.5f, 0.5f});
    joint = weight->AddComponent<FixedJoint>();
    joint->SetConnectedBody(hookBody);
  }
  GameObject* hook;
  Rigidbody* hookBody;
  GameObject* weight;
  Rigidbody* weightBody;
  FixedJoint* joint;
};

TEST_F(Hanging, FixedJointHoldsAndDragsTheBodyAlong) {
  Steps(50);
  EXPECT_TRUE(joint->isConnected());
  ExpectNear(weight->transform()->position(), {0, 4, 0}, 0.02f);

  for (int i = 1; i <= 50; ++i) {  // the hook moves 2 m sideways over a second
    hook->transform()->SetPosition({2.0f * i / 50, 5, 0});
    Steps(1);
  }
  Steps(25);
  ExpectNear(weight->transform()->position(), {2, 4, 0}, 0.05f);

  // Switching the hook's kind keeps the joint: a dynamic pair falls together.
  hookBody->SetIsKinematic(false);
  Steps(20);
  EXPECT_LT(hook->transform()->position().y, 4.5f);
  EXPECT_NEAR(hook->transform()->position().y - weight->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(Hanging, ABrokenJointTellsItsObjectLetsGoAndIsRemoved) {
  auto* listener = weight->AddComponent<BreakListener>();
  joint->SetBreakForce(200);  // holds the 9.81 N weight
  Steps(20);
  EXPECT_TRUE(listener->forces.empty());

  weightBody->AddForce({0, -5, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_EQ(listener->forces, std::vector<float>{200.0f});
  EXPECT_EQ(weight->GetComponent<FixedJoint>(), nullptr);  // destroyed at the end of that frame
  Steps(25);
  EXPECT_LT(weight->transform()->position().y, 2.5f);
  EXPECT_EQ(listener->forces.size(), 1u);
}

TEST_F(Hanging, DisconnectingTiesTheBodyToTheWorldAndReconnectingToTheHookAgain) {
  Steps(10);
  joint->SetConnectedBody(nullptr);
  hook->transform()->SetPosition({3, 5, 0});
  Steps(30);
  ExpectNear(weight->transform()->position(), {0, 4, 0}, 0.02f);  // no longer follows the hook

  joint->SetConnectedBody(hookBody);  // holds them as they are now, 3 m apart sideways
  hook->transform()->SetPosition({3, 8, 0});
  Steps(30);
  ExpectNear(weight->transform()->position(), {0, 7, 0}, 0.05f);
}

TEST_F(Hanging, DestroyingTheConnectedBodyLetsTheBodyFall) {
  Steps(10);
  Destroy(hook);
  Steps(25);
  EXPECT_FALSE(joint->isConnected());
  EXPECT_LT(weight->transform()->position().y, 3.0f);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST_F(Hanging, JointComesBackWithItsBodies) {
  Steps(10);
  hook->SetActive(false);  // the weight is free while its hook is away
  Steps(10);
  EXPECT_FALSE(joint->isConnected());
  EXPECT_LT(weight->transform()->position().y, 3.9f);
  weightBody->SetVelocity({});
  weight->transform()->SetPosition({0, 4, 0});
  hook->SetActive(true);
  Steps(30);
  EXPECT_TRUE(joint->isConnected());
  ExpectNear(weight->transform()->position(), {0, 4, 0}, 0.02f);
}

TEST(JointComponents, JointWithoutABodyReportsOnceAndHoldsNothing) {
  testkit::WorldFixture fx;
  GameObject* go = Object("loose", {0, 0, 0});
  auto* joint = go->AddComponent<FixedJoint>();
  fx.Tick(5, kStep);
  EXPECT_FALSE(joint->isConnected());
  EXPECT_EQ(fx.errorCount(), 1);
}

// A limb hangs sideways from a fixed shoulder with its swing about X limited to 30 degrees:
// gravity turns it down to the limit and no further. Everything comes from a scene file.
TEST(JointComponents, ConfigurableJointFromASceneLimitsTheSwing) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Limb.json", R"({"kind": "scene", "objects": [
    {"name": "shoulder", "id": "s", "position": [0, 5, 0],
     "components": [{"type": "Rigidbody", "id": "sb", "fields": {"_isKinematic": true}}]},
    {"name": "limb", "position": [0, 5, 1],
     "components": [
       {"type": "Rigidbody", "fields": {"_mass": 2}},
       {"type": "BoxCollider", "fields": {"_size": [0.2, 0.2, 1]}},
       {"type": "ConfigurableJoint", "fields": {
         "_connectedBody": "@sb", "_anchor": [0, 0, -1],
         "_xMotion": 0, "_yMotion": 0, "_zMotion": 0,
         "_angularXMotion": 1, "_angularYMotion": 0, "_angularZMotion": 0,
         "_lowAngularXLimit": {"limit": -30}, "_highAngularXLimit": {"limit": 30}}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Limb"));
  fx.Tick(150, kStep);
  GameObject* limb = fx.world().activeScene()->roots()[1];
  Vector3 arm = limb->transform()->position() - Vector3{0, 5, 0};
  float droop = std::atan2(-arm.y, arm.z) * 180.0f / 3.14159265f;
  EXPECT_NEAR(droop, 30.0f, 3.0f);
  EXPECT_NEAR(arm.magnitude(), 1.0f, 0.03f);
  EXPECT_EQ(fx.errorCount(), 0);
}


// A hinge about X with a spring drive: the body turns to the target rotation and stays.
TEST(JointComponents, AngularDriveTurnsTheBodyToTheTargetRotation) {
  testkit::WorldFixture fx;
  Physics::SetGravity({0, 0, 0});
  GameObject* frame = Object("frame", {0, 0, 0});
  Rigidbody* frameBody = Body(frame, true);
  GameObject* door = Object("door", {0, 0, 0});
  Body(door);
  Box(door, {0.2f, 1, 1});
  auto* hinge = door->AddComponent<ConfigurableJoint>();
  hinge->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked, JointMotion::Free,
                    JointMotion::Locked, JointMotion::Locked);
  JointDriveSettings spring;
  spring.positionSpring = 50;
  spring.positionDamper = 5;
  hinge->SetDrives({}, {}, {}, spring, {});
  hinge->SetConnectedBody(frameBody);
  hinge->SetTargetRotation(Quaternion::Euler(45, 0, 0));
  fx.Tick(200, kStep);
  EXPECT_LT(Quaternion::Angle(door->transform()->rotation(), Quaternion::Euler(45, 0, 0)), 2.0f);
  EXPECT_FALSE(hinge->isBroken());
}

// Files cannot hold infinity: an unbreakable joint written by the tools must load again
// unbreakable, and a finite break force must survive as it is.
TEST(JointComponents, BreakForcesSurviveAWrittenScene) {
  testkit::WorldFixture fx;
  GameObject* a = Object("a", {0, 0, 0});
  Body(a);
  a->AddComponent<FixedJoint>();
  GameObject* b = Object("b", {2, 0, 0});
  Body(b);
  b->AddComponent<FixedJoint>()->SetBreakForce(250);
  std::string text = WriteScene({a, b});
  Destroy(a);
  Destroy(b);
  fx.Tick(1, kStep);

  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneText("Written", text, "Written.json", &error)) << error;
  auto roots = fx.world().activeScene()->roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->GetComponent<FixedJoint>()->breakForce(), kUnbreakable);
  EXPECT_EQ(roots[1]->GetComponent<FixedJoint>()->breakForce(), 250.0f);
}

}  // namespace
}  // namespace physcomp_test
