// The arena camera's pull-back and the start platform's gates.
#include "ArenaRig.h"

#include <engine/camera/CameraOffset.h>
#include <game/arena/FollowGlormOnPlatformCamera.h>
#include <game/road/MovementSwitcher.h>
#include <game/road/RoadTrigger.h>
#include <game/road/StartPlatform.h>

using namespace arenatest;

namespace {

// Scene with the monster under its container and a camera whose offset starts at z -10. The
// IOOffset variant also carries x 5, so the test can show that this part is left out of the
// camera's offset.
std::string CameraScene(bool withIOOffset) {
  const std::string extra = withIOOffset ? R"(,{"type":"IOOffset","fields":{"_value":[5,0,-10]}})" : "";
  return R"({"kind":"scene","objects":[
    {"name":"Container","components":[{"type":"GlormContainer","id":"glormc"}],"children":[
      {"name":"Glorm","components":[{"type":"Character"},{"type":"IOSize"})" + extra + R"(]}]},
    {"name":"ArenaCamera","components":[{"type":"VirtualCamera"},{"type":"CameraOffset","fields":{"_offset":[0,0,-10]}},
      {"type":"FollowGlormOnPlatformCamera","fields":{"_glormContainer":"@glormc","_duration":0.5,
        "_maxOffsetStep":[0,0,-20],"_maxCameraOffset":[0,0,-13.5]}}]}]})";
}

}  // namespace

TEST(FollowGlormOnPlatformCamera, EachPowerChangePullsBackOneStepUpToTheLimit) {
  struct Row {
    bool withIOOffset;
    std::vector<float> zAfterSpawnThenEachChange;
  };
  // Without IOOffset a step is 1: -10 becomes -11, -12, -13, and the next would be -14, so it
  // stops at the -13.5 limit. With it a step is 2: -12, then -14 is cut to -13.5. The repeated
  // last value checks that further growth stays at the limit.
  const Row rows[] = {{false, {-11, -12, -13, -13.5f, -13.5f}}, {true, {-12, -13.5f, -13.5f}}};
  for (const Row& row : rows) {
    testkit::WorldFixture fx;
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneText("Cam", CameraScene(row.withIOOffset), "Cam.json", &error)) << error;
    fx.Tick();
    auto* glorm = testkit::Get<game::Character>(fx, "Container/Glorm");
    auto* offset = testkit::Get<engine::CameraOffset>(fx, "ArenaCamera");
    testkit::Get<game::GlormContainer>(fx, "Container")->Init(glorm);
    for (size_t i = 0; i < row.zAfterSpawnThenEachChange.size(); ++i) {
      // Step 0 is checked straight after Init with no frame run, so the spawn's own pull-back has
      // to apply at once. Later steps run 0.6 s, longer than the 0.5 s _duration, so the move has
      // finished before it is measured.
      if (i > 0) {
        glorm->GetComponent<game::IOSize>()->Increase(1.05f);
        fx.RunFor(0.6f);
      }
      EXPECT_NEAR(offset->offset().z, row.zAfterSpawnThenEachChange[i], 1e-3f) << "IOOffset " << row.withIOOffset << ", step " << i;
      EXPECT_NEAR(offset->offset().y, 0, 1e-4f);
      EXPECT_NEAR(offset->offset().x, 0, 1e-4f) << "only y and z take a monster's extra offset";
    }
  }
}

TEST(StartPlatform, TheGatesOpenAtTheLastShapeAndOnlyThenLetTheMonsterOntoTheRoad) {
  Arena a;
  // The text starts with a comma because it continues the rig's list of objects. @glormc is not
  // declared in it and has to come from the rest of the arena scene.
  a.Load({.extraObjects = R"(,
    {"name":"Start","components":[{"type":"StartPlatform","id":"start","fields":{"_glormContainer":"@glormc","_gates":"@gates"}}],
     "children":[{"name":"Gates","components":[{"type":"Gates","id":"gates"}]},
       {"name":"Entry","components":[{"type":"RoadTrigger","id":"entry"}]}]},
    {"name":"Switch","components":[{"type":"MovementSwitcher","id":"switcher"},
      {"type":"StartPlatformRoadCrossing","fields":{"_roadTrigger":"@entry","_movementSwitcher":"@switcher","_startPlatform":"@start"}}]})"});
  auto* platform = testkit::Get<game::StartPlatform>(a.fx, "Start");
  auto* entry = testkit::Get<game::RoadTrigger>(a.fx, "Start/Entry");
  auto* switcher = testkit::Get<game::MovementSwitcher>(a.fx, "Switch");
  a.events.Listen(switcher->RoadMovementEnabled, "RoadMovementEnabled");
  engine::GameObject* shape = testkit::Find(a.fx, "Container/Glorm/Shape1");

  // The trigger is entered by a direct call, so no walking or physics is involved. The same entry
  // is tried before and after growing, which leaves the gates as the only thing that decides
  // whether the switcher raises its event.
  entry->Enter(shape);
  EXPECT_FALSE(platform->IsGatesOpen());
  EXPECT_TRUE(a.events.Take().empty()) << "before its last shape the monster stays on the platform";

  a.GrowToLastStage();
  EXPECT_TRUE(platform->IsGatesOpen());
  // After growing, the shape that enters is the last stage's, Shape3, not the Shape1 used before.
  entry->Enter(testkit::Find(a.fx, "Container/Glorm/Shape3"));
  EXPECT_EQ(a.events.Take(), std::vector<std::string>{"RoadMovementEnabled"});
}
