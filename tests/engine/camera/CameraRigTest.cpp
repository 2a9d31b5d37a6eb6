/*
 * Tests how the camera brain chooses a virtual camera by priority and moves the real camera to it,
 * cutting or blending. The fixture builds the brain and its camera on one object, and tests add
 * shots, change priorities, tick and read the brain's position. Most expected positions are worked
 * out from the blend's share after a number of fixed steps, so they depend on the step length and
 * on a change taking effect within the very next tick. The last test loads a whole scene in which
 * an animator's state selects between the child cameras of a rig, which the brain sees as a single
 * camera.
 */
#include <engine/anim/Animator.h>
#include <engine/camera/CameraBrain.h>
#include <engine/camera/CameraOffset.h>
#include <engine/camera/StateDrivenCamera.h>
#include <engine/camera/VirtualCamera.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <gtest/gtest.h>

#include <vector>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

// Ten steps make one second, so each tick moves a one-second blend on by a tenth.
constexpr float kDt = 0.1f;

// Holds the main camera object and helpers for adding shots. The raw pointers refer to objects of
// the fixture's world and are valid as long as it is.
struct Rig : ::testing::Test {
  testkit::WorldFixture fx;
  CameraBrain* brain = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    GameObject* go = GameObject::Create("Main Camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    // A linear blend of one second, which makes the position easy to predict: a tenth of the way
    // for each tick.
    brain->SetDefaultBlend({BlendEase::Linear, 1.0f});
  }
  VirtualCamera* Shot(const char* name, Vector3 at, int priority, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  // The brain moves its own object, which also carries the Camera, so this is where the picture is
  // taken from.
  float X() const { return brain->transform()->position().x; }
  void Tick(int frames = 1) { fx.Tick(frames, kDt); }
};

TEST_F(Rig, TheBrainBlendsToTheNewLiveCameraOverTheDuration) {
  VirtualCamera* a = Shot("A", {0, 0, 0}, 10);
  VirtualCamera* b = Shot("B", {10, 0, 0}, 5);
  std::vector<std::pair<VirtualCameraBase*, VirtualCameraBase*>> activations;
  // The callback gets the new camera first and the one being left second.
  brain->CameraActivated.Subscribe([&](VirtualCameraBase* to, VirtualCameraBase* from) {
    activations.emplace_back(to, from);
  });
  Tick();
  EXPECT_EQ(brain->activeCamera(), a);
  EXPECT_FLOAT_EQ(X(), 0) << "the first camera is a cut";
  EXPECT_TRUE(a->isLive());
  EXPECT_FALSE(b->isLive());

  b->SetPriority(20);
  // Ten ticks complete the blend, the first of them already moving a tenth. The eleventh value
  // checks that the camera then stays put.
  const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  for (float x : expected) {
    Tick();
    EXPECT_NEAR(X(), x, 1e-3f) << "after " << Time::time() << " s";
  }
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FALSE(a->isLive());
  // The first cut to A is reported as well as the blend to B, so two in all.
  EXPECT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations.back().first, b);
  EXPECT_EQ(activations.back().second, a);
}

TEST_F(Rig, EaseCustomBlendsAndInterruptedBlendsShapeTheWay) {
  VirtualCamera* a = Shot("A", {0, 0, 0}, 10);
  VirtualCamera* b = Shot("B", {10, 0, 0}, 5);
  VirtualCamera* c = Shot("C", {0, 20, 0}, 1);
  brain->SetDefaultBlend({BlendEase::EaseInOut, 1.0f});
  // The wildcard entry stands first on purpose: a search that took the first match would cut from
  // A to C instead of blending.
  brain->SetCustomBlends({{"*", "C", {BlendEase::Cut, 0}}, {"A", "C", {BlendEase::Linear, 2}}});
  Tick();
  b->SetPriority(20);
  Tick(3);
  // The ease is 3t² - 2t³: at 0.3 that is 0.27 - 0.054 = 0.216.
  EXPECT_NEAR(X(), 10 * 0.216f, 1e-3f) << "eased in: 0.3 of the time is 0.216 of the way";
  Tick(2);
  EXPECT_NEAR(X(), 5, 1e-3f);

  // Back to A half-way: the new blend starts where the camera is, not at B.
  b->SetPriority(5);
  Tick();
  // The new blend runs from 5 to 0 and is at 0.1 of its time, where the ease gives 0.03 - 0.002 =
  // 0.028.
  EXPECT_NEAR(X(), 5 * (1 - 0.028f), 1e-3f);
  Tick(10);
  EXPECT_NEAR(X(), 0, 1e-4f);

  c->SetPriority(30);  // A to C: the exact pair beats "* to C"
  Tick(10);
  // One of the two seconds of the linear A to C blend has passed, so y is half of 20.
  EXPECT_NEAR(brain->transform()->position().y, 10, 1e-3f);
  // Finishes the blend, so the next one starts from C itself at y = 20.
  Tick(10);
  c->SetPriority(1);
  b->SetPriority(30);
  Tick();
  EXPECT_NEAR(brain->transform()->position().y, 20 * (1 - 0.028f), 1e-3f) << "C to B is the default ease";
  b->SetPriority(1);
  a->SetPriority(1);
  // B's blend has only just begun, so this also shows that a cut takes effect in the middle of a
  // blend.
  c->SetPriority(40);
  Tick();
  EXPECT_NEAR(brain->transform()->position().y, 20, 1e-4f) << "anything to C cuts";
}

TEST_F(Rig, TheCameraBeingLeftKeepsMovingWhileTheBlendRuns) {
  GameObject* runner = GameObject::Create("Runner");
  VirtualCamera* chase = Shot("Chase", {}, 10);
  chase->SetFollow(runner->transform());
  chase->SetFollowOffset({0, 0, -5});
  VirtualCamera* still = Shot("Still", {0, 0, 100}, 5);
  Tick();
  still->SetPriority(20);
  for (int i = 1; i <= 5; ++i) {
    // Moved before the tick, so the follow camera places itself by this frame's position.
    runner->transform()->SetPosition({0, 0, 10.0f * i});
    Tick();
    float chaseZ = 10.0f * i - 5, w = 0.1f * i;
    // The start of the blend is where the chase camera is now, not where it was when left. At i =
    // 5 it is at 45, and halfway to 100 is 72.5. A frozen start at -5 would give 47.5.
    EXPECT_NEAR(brain->transform()->position().z, chaseZ + (100 - chaseZ) * w, 1e-3f) << i;
  }
}

TEST_F(Rig, FollowLookAtDampingAndTheOffsetExtension) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({0, 0, 10});
  VirtualCamera* v = Shot("Follow", {}, 10);
  v->SetFollow(target->transform());
  v->SetFollowOffset({0, 4, -6});
  v->SetLookAt(target->transform());
  v->SetFieldOfView(45);
  CameraOffset* pull = v->gameObject()->AddComponent<CameraOffset>();
  Tick();
  // The target at (0, 0, 10) plus the offset (0, 4, -6).
  EXPECT_NEAR(Vector3::Distance(v->transform()->position(), {0, 4, 4}), 0, 1e-4f);
  Vector3 forward = v->transform()->forward();
  // From the camera at (0, 4, 4) to the target is (0, -4, 6). The dot product of two unit vectors
  // is 1 only when they point the same way.
  EXPECT_NEAR(Vector3::Dot(forward, Vector3{0, -4, 6}.normalized()), 1, 1e-4f) << "aims at the target";
  // The lens setting of the live virtual camera is carried over to the real one.
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 45);

  pull->SetOffset({0, 0, -2});  // back along the camera's own axis
  Tick();
  // The offset is added to what the brain receives, while the virtual camera's own transform stays
  // where the follow rule put it. If it were written back, the follow rule would start from a
  // shifted place in the next frame.
  EXPECT_NEAR(Vector3::Distance(brain->transform()->position(), Vector3{0, 4, 4} - forward * 2), 0, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(v->transform()->position(), {0, 4, 4}), 0, 1e-4f) << "the follow rule is untouched";

  // Damped: a jump of the target is 95% closed after `damping` seconds, whatever the frame rate.
  pull->SetOffset({});
  v->SetDamping(0.5f);
  target->transform()->SetPosition({20, 0, 10});
  Tick(5);
  // Five ticks are the 0.5 s of damping, which leaves 5% of the 20 units: 20 - 1 = 19.
  EXPECT_NEAR(v->transform()->position().x, 19, 1e-2f);
  target->transform()->SetPosition({40, 0, 10});
  fx.Tick(25, 0.02f);
  // The same half second in 25 short steps. The gap starts at 40 - 19 = 21, and 5% of it is 1.05,
  // hence 38.95.
  EXPECT_NEAR(v->transform()->position().x, 38.95f, 2e-2f);
}

// Road and platform shots chosen by an animator's state, as the level's camera director drives them.
const char* kDirector = R"({"kind": "asset", "type": "AnimatorControllerAsset", "fields": {
  "parameters": [{"name": "FollowOnPlatform", "type": "Trigger"}, {"name": "FollowOnRoad", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Road", "transitions": [
      {"destination": "Platform", "duration": 0, "conditions": [{"mode": "If", "parameter": "FollowOnPlatform"}]}]},
    {"name": "Platform", "transitions": [
      {"destination": "Road", "duration": 0, "conditions": [{"mode": "If", "parameter": "FollowOnRoad"}]}]}]}]}})";

// The Platform instruction brings its own one-second blend, while Road has none and falls back on
// the rig's two seconds. The brain itself only cuts, so any gradual move in the test comes from
// the rig. "Other" lies outside the rig to show that its name is refused there.
const char* kLevel = R"({"kind": "scene", "objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"},
     {"type": "CameraBrain", "fields": {"_defaultBlend": {"ease": "cut", "duration": 0}}}]},
  {"name": "Rig", "components": [
     {"type": "Animator", "id": "anim", "fields": {"_controller": "animators/Director"}},
     {"type": "StateDrivenCamera", "fields": {"_animator": "@anim", "_defaultBlend": {"ease": "linear", "duration": 2},
        "_instructions": [{"state": "Road", "camera": "@road"},
                          {"state": "Platform", "camera": "@platform", "blend": {"ease": "linear", "duration": 1}}]}}],
   "children": [
     {"name": "RoadCam", "position": [0, 5, -10], "components": [{"type": "VirtualCamera", "id": "road"}]},
     {"name": "PlatformCam", "position": [10, 5, -10], "components": [{"type": "VirtualCamera", "id": "platform"}]}]},
  {"name": "Other", "position": [0, 50, 0], "components": [{"type": "VirtualCamera", "fields": {"_priority": 1}}]}
]})";

TEST(StateDrivenCamera, AnimatorStatesPickTheShotWithTheirBlend) {
  testkit::WorldFixture fx;
  fx.content().Write("animators/Director.json", kDirector);
  fx.content().Write("scenes/Level.json", kLevel);
  ASSERT_TRUE(fx.world().LoadSceneNow("Level"));
  // A wrong reference in the scene text would show up as a logged error here, before the pointers
  // below are used.
  ASSERT_EQ(fx.errorCount(), 0);
  auto* rig = FindObjectOfType<StateDrivenCamera>();
  auto* brain = FindObjectOfType<CameraBrain>();
  auto* animator = FindObjectOfType<Animator>();
  ASSERT_EQ(rig->childCameras().size(), 2u) << "the children belong to the rig, not to the brain";

  fx.Tick(1, kDt);
  // The brain sees the rig as its active camera, and which child is used stays the rig's own
  // affair.
  EXPECT_EQ(brain->activeCamera(), rig);
  EXPECT_EQ(rig->liveChild()->gameObject()->name(), "RoadCam");
  EXPECT_NEAR(brain->transform()->position().x, 0, 1e-4f);
  EXPECT_TRUE(rig->liveChild()->isLive());

  animator->SetTrigger("FollowOnPlatform");
  fx.Tick(5, kDt);
  EXPECT_EQ(rig->liveChild()->gameObject()->name(), "PlatformCam");
  EXPECT_TRUE(rig->isBlending());
  // The trigger, the state change and the first step of the blend all fall in one tick, so five
  // ticks are 0.5 s.
  EXPECT_NEAR(brain->transform()->position().x, 5, 1e-3f) << "half of the platform's one-second blend";
  fx.Tick(5, kDt);
  EXPECT_NEAR(brain->transform()->position().x, 10, 1e-3f);

  animator->SetTrigger("FollowOnRoad");
  fx.Tick(5, kDt);
  // 0.5 s of two seconds is a quarter of the way back from 10 to 0.
  EXPECT_NEAR(brain->transform()->position().x, 7.5f, 1e-3f) << "into the road shot: the default two seconds";

  // By name, as before the animator was wired; the animator leads again at its next change.
  fx.Tick(20, kDt);
  EXPECT_TRUE(rig->SetLiveCamera("PlatformCam"));
  // A refused name must leave the live camera as it is, since the checks below still expect the
  // platform shot.
  EXPECT_FALSE(rig->SetLiveCamera("Other")) << "not one of its children";
  fx.Tick(10, kDt);
  // One second was enough, so a choice by name uses the platform's own blend as well. The default
  // of two seconds would have reached only 5.
  EXPECT_NEAR(brain->transform()->position().x, 10, 1e-3f) << "the unchanged road state does not take it back";
  // The animator is still in Road, so it has to go to Platform and back to make a new change to
  // Road. The triggers get a tick each, because Platform is the only state that listens for
  // "FollowOnRoad".
  animator->SetTrigger("FollowOnPlatform");
  fx.Tick(1, kDt);
  animator->SetTrigger("FollowOnRoad");
  fx.Tick(1, kDt);
  EXPECT_EQ(rig->liveChild()->gameObject()->name(), "RoadCam");
}

}  // namespace
}  // namespace engine
