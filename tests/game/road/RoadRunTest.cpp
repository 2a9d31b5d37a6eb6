// A level's road run end to end: the spawned road starts the mover through the monster's
// set-up, the start switches road movement on, the finger steers, the monster's shape
// enters the next part's trigger by physics, and the road's end starts the fight.
#include "RoadTestKit.h"

#include <engine/core/Resources.h>
#include <engine/input/Input.h>
#include <engine/input/InputInjector.h>
#include <game/fight/CharacterSpawner.h>
#include <game/levels/EndReachedRoadHandler.h>
#include <game/levels/StartLevelHandler.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/GlormStateMachine.h>
#include <game/monster/IdleState.h>
#include <game/monster/MoveState.h>
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/RoadMovement.h>
#include <game/road/RoadSpawner.h>

using namespace roadtest;

namespace {

// The trigger's opening text is swapped for one that adds a position and a box collider ahead of
// the RoadTrigger. The search text must match what the kit's Part writes, character for character:
// if it is not found, replace throws. The box is 1 deep around z 9, so it covers 8.5 to 9.5, just
// short of A's end at 10.
std::string RoadTemplate() {
  // A is the starting part, so it gets no trigger; B keeps the default one and is marked as the
  // last part.
  const PartSpec a{"A", {0, 0, 0}, {0, 0, 10}, 0, false, false};
  const PartSpec b{"B", {0, 0, 10}, {0, 0, 20}, 0, true};
  std::string road = RoadObject({a, b}, "A", {0, 0, 20});
  // B's entry volume spans the road just before A ends.
  road.replace(road.find(R"("name":"BTrigger","components":[)"), std::string(R"("name":"BTrigger","components":[)").size(),
               R"("name":"BTrigger","position":[0,0,9],"components":[{"type":"BoxCollider","fields":{"_isTrigger":true,"_size":[10,4,1]}},)");
  return R"({"kind":"template","root":)" + road + "}";
}

// The Rigidbody is kinematic and without gravity, so the monster is carried by the mover instead
// of falling. The child holds both the Shape component, which marks the body as the monster for
// road triggers, and a box collider for physics to detect.
const std::string GlormTemplate = R"({"kind":"template","root":{"name":"Glorm","scale":[0.5,0.5,0.5],"components":[
    {"type":"Glorm","id":"glorm","fields":{"_id":"g"}},{"type":"Size"},{"type":"Increaser","id":"inc"},
    {"type":"Reincarnator","fields":{"_reincarnationStages":[{"Shape":"@s1","RequiredSize":0.3}]}},
    {"type":"GlormAnimation"},{"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
    {"type":"CapsuleCollider"},{"type":"GlormCollider","enabled":false}],
  "children":[{"name":"Shape","components":[{"type":"Shape","id":"s1"},{"type":"BoxCollider"},
    {"type":"ShapeCollider","fields":{"_increaser":"@inc"}}]}]}})";

// The mover starts disabled, so nothing travels before the level is started, and the container is
// its child, so the monster rides along. The state machine, both states and their transitions
// share the Container object, which is why the test looks them all up under one path. Neither road
// nor monster is in the scene; both come from templates.
const std::string LevelScene = R"(
  {"name":"Roads","components":[{"type":"RoadContainer","id":"roads"}]},
  {"name":"City","id":"City","position":[0,0,100]},
  {"name":"Spawner","components":[{"type":"RoadSpawner","fields":{"_container":"@roads","_cityStart":"@City"}}]},
  {"name":"Mover","components":[{"type":"RoadMovement","id":"mover","enabled":false}],"children":[
    {"name":"Container","components":[
      {"type":"GlormContainer","id":"container","fields":{"_glormStateMachine":"@machine"}},
      {"type":"GlormStateMachine","id":"machine","fields":{"_firstState":"@Idle"}},
      {"type":"IdleState","id":"Idle"},{"type":"MoveState","id":"Move"},
      {"type":"StartMoveTransition","fields":{"_from":"@Idle","_to":"@Move"}},
      {"type":"EndMoveTransition","fields":{"_from":"@Move","_to":"@Idle"}}]}]},
  {"name":"Level","components":[
    {"type":"MovementSwitcher","id":"switcher","fields":{"_roadMovement":"@mover"}},
    {"type":"StartLevelHandler","id":"start","fields":{"_movementSwitcher":"@switcher"}},
    {"type":"EndReachedRoadHandler","id":"end","fields":{"_roadMovement":"@mover"}},
    {"type":"RoadPositionCorrector"},
    {"type":"GlormSetup","fields":{"_endReachedRoadHandler":"@end","_roadMovement":"@mover","_roadContainer":"@roads",
      "_glormContainer":"@container"}},
    {"type":"TouchInput","id":"touch","fields":{"_sensitivity":0.01}},
    {"type":"InputInitializer","fields":{"_touchInput":"@touch","_glormContainer":"@container"}},
    {"type":"CharacterSpawner","fields":{"_container":"@container"}}]})";

}  // namespace

TEST(RoadRun, FromTheSpawnedRoadToTheFight) {
  testkit::WorldFixture fx;
  // The templates have to be written before the LoadAt calls below, which name them without the
  // .json ending.
  fx.content().Write("templates/Road.json", RoadTemplate());
  fx.content().Write("templates/Glorm.json", GlormTemplate);
  LoadScene(fx, LevelScene);
  // Keeps the mouse from counting as a finger, so the injected touch is the only steering.
  engine::Input::SetMouseAsTouch(false);
  auto* mover = Get<game::RoadMovement>(fx, "Mover");
  int fights = 0;
  // Subscribed before anything is spawned, so a fight started too early would be counted as well.
  Get<game::EndReachedRoadHandler>(fx, "Level")->FightStarted.Subscribe([&] { ++fights; });

  // As the level's start-up does: the road when created, the monster before the first frame.
  Get<game::RoadSpawner>(fx, "Spawner")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Road"));
  Get<game::CharacterSpawner>(fx, "Level")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Glorm"));
  fx.Tick();
  auto* road = Get<game::RoadContainer>(fx, "Roads")->road();
  ASSERT_NE(road, nullptr);
  // The starting part is set even though the mover component is disabled; enabling is left to the
  // level start.
  EXPECT_EQ(mover->CurrentPart(), road->NextPart()) << "the spawned road started the mover";
  EXPECT_FALSE(mover->enabled()) << "still waiting for the start";

  Get<game::StartLevelHandler>(fx, "Level")->StartLevel();
  auto* machine = Get<game::GlormStateMachine>(fx, "Mover/Container");
  // No frame runs between StartLevel and this check, so the state has to change within the call.
  EXPECT_EQ(machine->currentState(), Get<game::MoveState>(fx, "Mover/Container"));

  engine::Transform* body = Get<game::GlormContainer>(fx, "Mover/Container")->GlormTransform();
  // Press and move are given a frame each, so the second frame sees a drag of 100 pixels. With a
  // sensitivity of 0.01 that shifts the body by 100 * 0.01 = 1 unit.
  engine::InputInjector::PressTouch(1, {300, 300});
  fx.Tick();
  engine::InputInjector::MoveTouch(1, {400, 300});
  fx.Tick();
  // Lifting the finger ends the steering before the long run. The body stays 1 off centre, well
  // inside the trigger box, which reaches 5 to either side.
  engine::InputInjector::ReleaseTouch(1, {400, 300});
  EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-4f) << "steered right";

  fx.RunFor(3.5f);  // 12 units: through B's trigger and past A's end
  EXPECT_EQ(mover->CurrentPart()->gameObject()->name(), "B");
  // Together 6.5 s at 3.5 per second allow 22.75 units for a road of 20, leaving room for the
  // frames spent on starting and switching.
  fx.RunFor(3.0f);
  EXPECT_TRUE(mover->IsEnded());
  EXPECT_EQ(fights, 1);
  EXPECT_EQ(machine->currentState(), Get<game::IdleState>(fx, "Mover/Container"));
  // The template's end lies at z 20 and the city at z 100, so the spawned road is shifted by 80
  // and its parts run from 80 to 100.
  EXPECT_NEAR(mover->transform()->position().z, 100.0f, 1e-3f) << "the road ends on the city start";
  // Checked last so that it covers the whole run, from loading and spawning to the fight.
  EXPECT_EQ(fx.errorCount(), 0);
}
