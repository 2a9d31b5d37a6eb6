// Props broken at run time: the scene's cacher fractures one body after another, frame by
// frame; a break swaps the intact prop for pooled pieces that fly, fade and go back to the
// pool; a prop whose fracture fails stays intact.
#include "WorldRig.h"

#include <engine/demolition/DebrisPool.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/physics/Collider.h>
#include <engine/render/MeshRenderer.h>
#include <game/world/DemolishableBody.h>
#include <game/world/DemolitionWorld.h>
#include <game/world/GlobalRigidCacher.h>
#include <game/world/RigidExploadeable.h>

using namespace worldtest;

namespace {

std::string RigidProp(const std::string& name, const std::string& source, float z,
                      const std::string& shape = R"({"kind":"box","size":[2,3,2]})") {
  // The body's centre is at 1.5, half the collider's height of 3, so it rests on the ground. A
  // different shape changes only the mesh; the collider stays 2 by 3 by 2. Pieces live 0.5 s and
  // fade for 0.3 s, so they are due back after about 0.8 s, which the waits below must exceed.
  return R"({"name":")" + name + R"(","position":[0,1.5,)" + F(z) + R"(],"components":[
      {"type":"MeshRenderer","fields":{"_shape":)" + shape + R"(}},
      {"type":"BoxCollider","fields":{"_size":[2,3,2]}},
      {"type":"DemolishableBody","fields":{"_source":")" + source + R"(","_pieceCount":10,"_lifetime":0.5,"_fadeDuration":0.3}},
      {"type":"RigidExploadeable"}]})";
}

/// Frames until the cacher is done, letting each started fracture finish between two frames
/// (a loaded machine may fracture slower than frames run); false if it never was.
bool RunCacher(Street& s, game::GlobalRigidCacher* cacher, int* frames = nullptr) {
  // The limit of 200 frames turns a cacher that never finishes into a failed check instead of a
  // hang. The frame count is written in both cases.
  int n = 0;
  for (; n < 200 && !cacher->done(); ++n) {
    // Waiting comes before the frame, so the tick finds the background result ready and can go on
    // to the next body.
    engine::BackgroundTasks::WaitIdle();
    s.fx.Tick();
  }
  if (frames) *frames = n;
  return cacher->done();
}

const char* kCacher = R"({"name":"Cacher","components":[{"type":"GlobalRigidCacher"}]})";

game::DemolishableBody* Body(Street& s, const std::string& name) {
  return testkit::Get<game::DemolishableBody>(s.fx, name);
}

TEST(GlobalRigidCacher, FracturesTheScenesBodiesOneAfterAnotherFrameByFrame) {
  Street s;
  s.Load(0.5f, RigidProp("TowerA", "Tower", 5) + "," + RigidProp("TowerB", "Tower", 9) + "," +
                           RigidProp("Kiosk", "Kiosk", 13, R"({"kind":"cylinder","radius":0.8,"height":2})") + "," +
                           kCacher);
  auto* cacher = testkit::Get<game::GlobalRigidCacher>(s.fx, "Cacher");
  // The cacher's JSON lists no bodies, so all three were found by the cacher itself.
  ASSERT_EQ(cacher->bodies().size(), 3u);
  // One fracture at a time: the kiosk's has not started while the tower's runs.
  game::DemolitionWorld& demolition = game::DemolitionWorld::Get();
  EXPECT_EQ(demolition.cache().fracturesStarted(), 1);
  EXPECT_FALSE(cacher->done());
  int frames = 0;
  ASSERT_TRUE(RunCacher(s, cacher, &frames));
  EXPECT_GT(frames, 1) << "waited over frames, never blocking one";
  // Three bodies but two sources: TowerB has the same source as TowerA and reuses its result.
  EXPECT_EQ(demolition.cache().fracturesStarted(), 2) << "the two towers share one fracture";
  for (const char* n : {"TowerA", "TowerB", "Kiosk"}) {
    EXPECT_FALSE(Body(s, n)->cachingInProgress()) << n;
    EXPECT_FALSE(Body(s, n)->demolished()) << n << ": caching does not break it";
    EXPECT_TRUE(Body(s, n)->GetComponent<engine::MeshRenderer>()->enabled()) << n;
  }
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(RigidExploadeable, ABreakSwapsThePropForPiecesThatFlyFadeAndReturnToThePool) {
  Street s;
  s.Load(0.5f, RigidProp("TowerA", "Tower", 5) + "," + RigidProp("TowerB", "Tower", 9) + "," + kCacher);
  auto* cacher = testkit::Get<game::GlobalRigidCacher>(s.fx, "Cacher");
  ASSERT_TRUE(RunCacher(s, cacher));
  s.fx.Tick();
  // Taken after caching, when the pieces' bodies already exist, so that any body created by a
  // break would show up as a difference.
  const int baseline = s.bodies();
  // The towers share a fracture but not the pieces: each has a set of its own waiting, so both
  // could be broken at the same time.
  EXPECT_EQ(game::DemolitionWorld::Get().pool().idleCount(), 2) << "each tower's pieces are made while the level loads";

  auto* tower = testkit::Get<game::RigidExploadeable>(s.fx, "TowerA");
  int exploding = 0;
  engine::Connection c = tower->Exploding.Connect([&] { ++exploding; });
  game::DemolishableBody* body = Body(s, "TowerA");
  // At most 60 steps of 1/60 s, one second of running. The loop ends on the frame of the break,
  // before the pieces have had time to fade.
  for (int i = 0; i < 60 && !body->demolished(); ++i) s.RunForward(1.0f / 60);
  EXPECT_EQ(exploding, 1);
  EXPECT_TRUE(body->demolished());
  // The scene asks for 10 pieces; a fracture that yields somewhat fewer is accepted, down to 6.
  EXPECT_GE(body->pieceCount(), 6);
  EXPECT_FALSE(body->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(body->GetComponent<engine::Collider>()->enabled());
  // The size is still the 0.5 it was loaded with: this break adds nothing to the monster.
  EXPECT_NEAR(s.size()->Value(), 0.5f, 1e-4f);
  // The body is already broken, so only the signal repeats. The single idle set found below shows
  // that the second call took no more pieces from the pool.
  tower->Explode();
  EXPECT_EQ(exploding, 2) << "every call raises Exploding again";

  EXPECT_EQ(s.bodies(), baseline) << "the break flies pieces made at load: no body is made";
  EXPECT_EQ(game::DemolitionWorld::Get().pool().idleCount(), 1);
  // Longer than the 0.8 s of life and fade, so the whole set must have been returned.
  s.fx.RunFor(1.5f);
  EXPECT_EQ(body->pieceCount(), 0);
  EXPECT_EQ(game::DemolitionWorld::Get().pool().idleCount(), 2) << "the faded set is back";
  // Broken directly through its body, without RigidExploadeable, to show that taking and returning
  // pieces works the same way.
  Body(s, "TowerB")->Demolish();
  EXPECT_EQ(game::DemolitionWorld::Get().pool().idleCount(), 1);
  s.fx.RunFor(1.5f);
  EXPECT_EQ(game::DemolitionWorld::Get().pool().idleCount(), 2);
  EXPECT_EQ(s.bodies(), baseline);
  // Returning the pieces does not bring the prop back: its collider stays off.
  EXPECT_FALSE(Body(s, "TowerB")->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(RigidExploadeable, AFailedFractureLeavesTheIntactPropStanding) {
  Street s;
  // A box with height 0 encloses no volume, so it cannot be cut into solid pieces.
  s.Load(0.5f, RigidProp("Sign", "FlatSign", 5, R"({"kind":"box","size":[2,0,2]})") + "," + kCacher);
  auto* cacher = testkit::Get<game::GlobalRigidCacher>(s.fx, "Cacher");
  // A failed body counts as finished, so it does not hold up the cacher.
  ASSERT_TRUE(RunCacher(s, cacher));
  game::DemolishableBody* body = Body(s, "Sign");
  EXPECT_TRUE(body->failed());
  testkit::Get<game::RigidExploadeable>(s.fx, "Sign")->Explode();
  s.fx.Tick();
  EXPECT_FALSE(body->demolished());
  EXPECT_TRUE(body->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(body->GetComponent<engine::Collider>()->enabled());
  bool named = false;
  // Looks through the whole log, because the position and wording of the message do not matter,
  // only that the source name is in it.
  for (const std::string& line : s.fx.logLines()) named |= line.find("FlatSign") != std::string::npos;
  EXPECT_TRUE(named) << "the refusal names the template";
}

}  // namespace
