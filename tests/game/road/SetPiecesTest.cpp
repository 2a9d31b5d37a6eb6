// The road's set pieces: bridges and their floor button, the teleport pair, a stream that
// carries something along a path, and scrolling water.
#include "RoadTestKit.h"

#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <game/monster/Shape.h>
#include <game/road/Bridge.h>
#include <game/road/BridgeButton.h>
#include <game/road/FlowDisplacement.h>
#include <game/road/GlormTrigger.h>
#include <game/road/RoadMovement.h>
#include <game/road/Teleport.h>
#include <game/road/WaterMover.h>

using namespace roadtest;
using game::Bridge;

namespace {

// Fifty steps make one second, so the bridges' 1 s move takes 50 ticks and 25 ticks are half of
// it.
constexpr float Dt = 0.02f;

// The object's id is the plain name and the Bridge component's id has a "B" added, so a reference
// to the component reads "@UpB". Start state 0 is open, at height y, and 1 is closed, 10 below it.
std::string BridgeObject(const std::string& name, int startState, float y = 2) {
  return R"({"name":")" + name + R"(","id":")" + name + R"(","position":[0,)" + Num(y) +
         R"(,0],"components":[{"type":"Bridge","id":")" + name + R"(B","fields":{"_startState":)" +
         std::to_string(startState) + R"(,"_moveDuration":1,"_downOffsetY":10}}]})";
}

float HeightOf(testkit::WorldFixture& fx, const std::string& path) { return Find(fx, path)->transform()->position().y; }

}  // namespace

TEST(Bridge, IsPlacedInItsStartStateAtOnceAndSettlesBelowTheTarget) {
  struct Row {
    int startState;
    float expectedY;
  };
  // Base height 2, closed 10 lower; every finished move ends 0.14 under its target.
  for (const Row& row : {Row{0, 2 - 0.14f}, Row{1, 2 - 10 - 0.14f}}) {
    testkit::WorldFixture fx;
    LoadScene(fx, BridgeObject("Deck", row.startState));
    // One step of 0.02 s is far too short for the 1 s move, so a deck that travelled to its start
    // state would still be on its way.
    fx.Tick(1, Dt);
    EXPECT_NEAR(HeightOf(fx, "Deck"), row.expectedY, 1e-4f) << "start state " << row.startState;
    EXPECT_EQ(static_cast<int>(Get<Bridge>(fx, "Deck")->CurrentState()), row.startState);
  }
}

TEST(Bridge, SwitchingMovesLinearlyOverItsDurationAndBack) {
  testkit::WorldFixture fx;
  LoadScene(fx, BridgeObject("Deck", 1));
  fx.Tick(1, Dt);
  Bridge* bridge = Get<Bridge>(fx, "Deck");
  // The state changes within the call, while the deck only moves in the steps that follow.
  bridge->SwitchState();
  EXPECT_EQ(bridge->CurrentState(), Bridge::State::Open);
  fx.Tick(25, Dt);  // half the 1 s move: from -8.14 half way up to 2
  // Half way is (-8.14 + 2) / 2 = -3.07. The move aims at 2 and the 0.14 drop comes only when it
  // finishes: aiming at 1.86 would give -3.14, outside the tolerance. One step is about 0.2, so a
  // move that is a step off fails too.
  EXPECT_NEAR(HeightOf(fx, "Deck"), (-8.14f + 2) * 0.5f, 0.05f);
  fx.Tick(30, Dt);
  EXPECT_NEAR(HeightOf(fx, "Deck"), 2 - 0.14f, 1e-4f);
  // A switch in the middle of a move takes over from where the deck is.
  bridge->SwitchState();
  // After 0.2 s of closing the deck is turned round; the 60 steps that follow, 1.2 s, are enough
  // for a full move from any height.
  fx.Tick(10, Dt);
  bridge->SwitchState();
  fx.Tick(60, Dt);
  EXPECT_NEAR(HeightOf(fx, "Deck"), 2 - 0.14f, 1e-4f);
  // If the base were taken again after a move, each finished move would lower it by another 0.14.
  EXPECT_NEAR(bridge->BaseY(), 2, 1e-6f) << "the base is the height at start, not after a move";
}

TEST(BridgeButton, TheMonstersFirstStepFlipsEveryBridgeOnceAndShowsThePressedLook) {
  testkit::WorldFixture fx;
  // The two bridges start in opposite states, so the test can tell a flip from a button that sets
  // every bridge to the same state. The crate has no Shape and stands for anything that is not the
  // monster.
  LoadScene(fx, BridgeObject("Up", 1) + "," + BridgeObject("Down", 0) + "," + ShapeObject + R"(,
    {"name":"Crate"},
    {"name":"Button","components":[
       {"type":"MeshRenderer","id":"mesh","fields":{"_materials":[{"color":[1,0,0,1]}]}},
       {"type":"BridgeButton","fields":{"_bridges":["@UpB","@DownB"],"mesh":"@mesh",
                                        "_usedMaterial":{"color":[0,1,0,1]}}}]})");
  fx.Tick(1, Dt);
  auto* button = Get<game::BridgeButton>(fx, "Button");
  auto* mesh = Get<engine::MeshRenderer>(fx, "Button");

  button->Enter(Find(fx, "Crate"));
  EXPECT_FALSE(button->IsClicked()) << "only the monster's body presses it";

  button->Enter(Find(fx, "Body"));
  EXPECT_TRUE(button->IsClicked());
  EXPECT_EQ(Get<Bridge>(fx, "Up")->CurrentState(), Bridge::State::Open);
  EXPECT_EQ(Get<Bridge>(fx, "Down")->CurrentState(), Bridge::State::Closed);
  // The renderer starts with red, whose green is 0, so a green of 1 shows that the used material
  // has replaced it.
  EXPECT_FLOAT_EQ(mesh->materials().at(0).color.g, 1.0f);

  button->Enter(Find(fx, "Body"));
  // A second flip would close this bridge again, so Open proves that the later step was ignored.
  EXPECT_EQ(Get<Bridge>(fx, "Up")->CurrentState(), Bridge::State::Open) << "a second step changes nothing";
  fx.Tick(60, Dt);
  EXPECT_NEAR(HeightOf(fx, "Up"), 2 - 0.14f, 1e-4f);
  EXPECT_NEAR(HeightOf(fx, "Down"), 2 - 10 - 0.14f, 1e-4f);
}

TEST(Teleport, TheEntranceHidesTheMonsterAndTheExitShowsItAndSetsItsRunGoing) {
  testkit::WorldFixture fx;
  // Type 1 is the entrance and type 0 the exit. The trail starts inactive, the opposite of mesh
  // and hat, so each teleport has to change all three. The mover is disabled and no frame is run:
  // the events and visibility come from the calls alone.
  LoadScene(fx, R"({"name":"Mover","components":[{"type":"RoadMovement","enabled":false}],"children":[
      {"name":"Body","components":[{"type":"Shape","id":"shape","fields":{"_skinnedMesh":"@mesh",
         "_hatPoint":"@hat","_trail":"@trail","_shapes":["@shape"]}}],
       "children":[{"name":"Mesh","id":"mesh"},{"name":"Hat","id":"hat"},{"name":"Trail","id":"trail","active":false}]}]},
    {"name":"In","components":[{"type":"ParticleSystem","id":"inFx"},
       {"type":"Teleport","fields":{"_portParticls":"@inFx","_type":1}}]},
    {"name":"Out","components":[{"type":"ParticleSystem","id":"outFx"},
       {"type":"Teleport","fields":{"_portParticls":"@outFx","_type":0}}]})");
  auto* shape = Get<game::Shape>(fx, "Mover/Body");
  Recorder events;
  events.Listen(Get<game::RoadMovement>(fx, "Mover")->Moving, "Moving");
  // Reads the object's own active flag, which a parent being switched off does not alter.
  auto shown = [&](const char* path) { return Find(fx, path)->activeSelf(); };

  Get<game::Teleport>(fx, "In")->StartTeleport(shape);
  EXPECT_FALSE(shown("Mover/Body/Mesh"));
  EXPECT_FALSE(shown("Mover/Body/Hat"));
  EXPECT_TRUE(shown("Mover/Body/Trail"));
  EXPECT_TRUE(Get<engine::ParticleSystem>(fx, "In")->isPlaying());
  // The entrance must not announce movement; the single Moving expected at the end belongs to the
  // exit.
  EXPECT_TRUE(events.heard.empty());

  Get<game::Teleport>(fx, "Out")->StartTeleport(shape);
  EXPECT_TRUE(shown("Mover/Body/Mesh"));
  EXPECT_TRUE(shown("Mover/Body/Hat"));
  EXPECT_FALSE(shown("Mover/Body/Trail"));
  EXPECT_TRUE(Get<engine::ParticleSystem>(fx, "Out")->isPlaying());
  EXPECT_EQ(events.heard, std::vector<std::string>{"Moving"}) << "the run resumes at the exit";
}

TEST(FlowDisplacement, StartedByTheMonstersTriggerItFollowsThePathAndSwitchesOffAtItsEnd) {
  testkit::WorldFixture fx;
  // The trigger starts the log through a call stored in the scene, which names the method as text.
  // Renaming StartMove would therefore break this link without a compile error.
  LoadScene(fx, R"({"name":"River","components":[{"type":"PathCreator","id":"river",
                      "fields":{"_anchors":[[0,0,0],[0,0,10]]}}]},
    {"name":"Log","components":[{"type":"FlowDisplacement","id":"log","fields":{"_speed":4,"_path":"@river"}}]},
    {"name":"Start","components":[{"type":"GlormTrigger","fields":{"_entered":{"calls":[
       {"target":"@log","method":"StartMove"}]}}}]},)" + ShapeObject);
  auto* log = Get<game::FlowDisplacement>(fx, "Log");
  int flew = 0;
  log->StreamFlew.Subscribe([&] { ++flew; });
  // Without the wait these 0.2 s would already have carried the log 0.8 along the path.
  fx.Tick(10, Dt);
  EXPECT_FLOAT_EQ(log->DistanceTravelled(), 0) << "it waits for its start";

  Get<game::GlormTrigger>(fx, "Start")->Enter(Find(fx, "Body"));
  fx.Tick(50, Dt);  // 1 s at 4 m/s
  EXPECT_NEAR(log->transform()->position().z, 4, 1e-3f);
  // Another 1.6 s at 4 per second add 6.4, which makes 10.4 and takes the log just past the path's
  // 10.
  fx.Tick(80, Dt);  // past 10 m
  EXPECT_EQ(flew, 1);
  EXPECT_FALSE(Find(fx, "Log")->activeSelf());
  // The extra steps check that the end is announced once and not again in later frames.
  fx.Tick(10, Dt);
  EXPECT_EQ(flew, 1);
}

TEST(WaterMover, ScrollsItsMaterialsTextureOffsetWithADirectionKeptWithinOne) {
  testkit::WorldFixture fx;
  LoadScene(fx, R"({"name":"Water","components":[
      {"type":"MeshRenderer","id":"surface","fields":{"_materials":[{"color":[0,0.4,1,1]}]}},
      {"type":"WaterMover","fields":{"_water":"@surface","_direction":[3,-0.5],"_speed":0.5}}]})");
  auto* mover = Get<game::WaterMover>(fx, "Water");
  // Each component is limited by itself: 3 becomes 1 and -0.5 stays. Scaling the vector to length
  // one would give about 0.99 and -0.16 instead.
  EXPECT_FLOAT_EQ(mover->Direction().x, 1.0f);
  fx.Tick(50, Dt);
  const engine::Vector2 offset = Get<engine::MeshRenderer>(fx, "Water")->material(0)->GetTextureOffset("_MainTex");
  // After 50 steps, one second, the offset is direction times speed: 1 * 0.5 = 0.5 across and -0.5
  // * 0.5 = -0.25 down. It is read from the renderer's material, so it shows that the scroll
  // reaches what is drawn, not just the mover's own field.
  EXPECT_NEAR(offset.x, 0.5f, 1e-4f);
  EXPECT_NEAR(offset.y, -0.25f, 1e-4f);
  EXPECT_NEAR(mover->Offset().x, offset.x, 1e-6f);
}
