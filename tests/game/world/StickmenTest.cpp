// Crowds of stick figures on a small walkable floor, with the shipped figure template: spawned
// one per frame onto the mesh, still until the arena starts, trampled by the monster's body.
#include <engine/audio/AudioSource.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/Transform.h>
#include <engine/navigation/NavBuildSettings.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshBaker.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Application.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <game/levels/EndReachedRoadHandler.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>
#include <game/world/Stickman.h>
#include <game/world/StickmanAssetBundleLoader.h>
#include <game/world/StickmanStorage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WorldRig.h"
#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace {

using engine::Vector3;

// Where a figure stands against where it was put: the mesh's heights are good to a cell (0.2 m).
::testing::AssertionResult StandsAt(Vector3 actual, Vector3 expected) {
  // Sideways and vertical errors are judged separately: 0.1 m on the ground, but just over one 0.2
  // m cell in height. A single distance check would have to be as loose as the height everywhere.
  const Vector3 d = actual - expected;
  if (std::sqrt(d.x * d.x + d.z * d.z) < 0.1f && std::fabs(d.y) <= 0.21f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "stands at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The road whose end opens the arena.
class ArenaRoadEnd final : public engine::Component, public game::IRoadEndSource {
  // Goes together with the registration at the end of the file. Both are needed for the scene JSON
  // to create this component by its type name.
  ENGINE_TYPE(ArenaRoadEnd)
 public:
  // Public so that a test can raise it. The game code sees the same event through endReached,
  // where it can be listened to as an EventSink.
  testkit::TestEvent<> EndReached;
  engine::EventSink<>& endReached() override { return EndReached; }
};
using worldtest::V;

std::string RepoFile(const std::string& rel) {
  // Opened in binary mode because the sound and the animation texture must arrive byte for byte. A
  // file that cannot be opened gives an empty string here and shows up later, when the content is
  // used.
  std::ifstream in(std::filesystem::path(GLORM_CONTENT_DIR) / rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Figures at x = -3, 0, 3 on z = 0 (the middle one in the monster's way), wandering between
// two points far to the side once the arena starts.
const std::vector<Vector3> kSpawns = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
// Both points are more than 6 m from every spawn point, so a figure that sets off has a long way
// to walk and its movement is easy to tell from standing still.
const std::vector<Vector3> kMoves = {{-6, 0, 6}, {6, 0, 6}};

struct Crowd {
  testkit::WorldFixture fx;

  // Only prepares content; the scene is loaded in a separate step. ASSERT cannot be used in a
  // constructor, so a failed bake is reported with EXPECT.
  Crowd() {
    for (const char* f : {"templates/Crowds/Stickman.json", "sounds/Pop.json", "sounds/pop.wav",
                          "StreamingAssets/animationtexture"})
      fx.content().Write(f, RepoFile(f));
    engine::NavGeometry floor;
    // The box is 0.2 m thick and centred at -0.1, which puts its top at height 0, where the spawn
    // and move points are. It reaches 10 m from the centre each way, so all of them lie on it.
    floor.AddBox({0, -0.1f, 0}, {20, 0.2f, 20});
    std::string error;
    std::vector<uint8_t> mesh = engine::BakeNavMesh(floor, {}, &error);
    EXPECT_FALSE(mesh.empty()) << error;
    // The string serves as a byte buffer. Building it from a range keeps the full length even if
    // the mesh data contains zero bytes.
    fx.content().Write("navmesh/Floor.nav", std::string(mesh.begin(), mesh.end()));

    std::string points, refs, moves;
    for (size_t i = 0; i < kSpawns.size(); ++i) {
      // Names count from 1 while indices count from 0: kSpawns[1], the middle figure, belongs to
      // the point "P2".
      const std::string n = std::to_string(i + 1);
      points += std::string(i ? "," : "") + R"({"name":"P)" + n + R"(","id":"p)" + n + R"(","position":)" +
                V(kSpawns[i].x, kSpawns[i].y, kSpawns[i].z) + "}";
      refs += std::string(i ? "," : "") + "\"@p" + n + "\"";
    }
    for (size_t i = 0; i < kMoves.size(); ++i) moves += std::string(i ? "," : "") + V(kMoves[i].x, kMoves[i].y, kMoves[i].z);
    // Loader, spawner and storage share one object, and the spawn points are its children. The
    // storage refers only to the LevelEvents on the hub, so the start of the arena has to travel
    // from the road end through that object to reach the figures.
    fx.content().Write("scenes/Crowd.json", R"({"kind":"scene","objects":[)" + worldtest::MonsterJson(1) + R"(,
      {"name":"Walk","components":[{"type":"NavMeshSurface","fields":{"_data":"navmesh/Floor.nav"}}]},
      {"name":"Hub","components":[{"type":"ArenaRoadEnd","id":"road"},
         {"type":"EndReachedRoadHandler","fields":{"_endLevelType":2,"_roadMovement":"@road"}},
         {"type":"LevelEvents","id":"events"}]},
      {"name":"Crowd","components":[{"type":"StickmanAssetBundleLoader"},
         {"type":"StickmanSpawner","fields":{"_stickmanTemplate":"templates/Crowds/Stickman","_spawnPoints":[)" + refs + R"(]}},
         {"type":"StickmanStorage","fields":{"_events":"@events","_movePoints":[)" + moves + R"(],"_changePointTimer":1}}],
       "children":[)" + points + "]}]}");
  }
  void Load() {
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Crowd", &error)) << error;
    // Moved back before the first frame, so that the monster does not stand where the middle
    // figure is about to appear.
    monster()->transform()->SetPosition({0, 0, -3});
  }
  engine::GameObject* monster() { return testkit::Find(fx, "Monster"); }
  game::StickmanStorage* storage() { return testkit::Get<game::StickmanStorage>(fx, "Crowd"); }
  // The range-checked at throws if the figure is not in the storage yet, so the scene must have
  // run long enough to spawn the crowd before this is called.
  game::Stickman* figure(int i) { return storage()->stickmans().at(static_cast<size_t>(i)).get(); }
  // Counts through the scene and not through the storage, so it also sees figures that have been
  // made but not yet handed over. The "(Clone)" ending is part of an instance's name.
  int spawned() {
    int n = 0;
    for (size_t i = 0; i < kSpawns.size(); ++i)
      if (testkit::Find(fx, "Crowd/P" + std::to_string(i + 1) + "/Stickman(Clone)")) ++n;
    return n;
  }
  /// Runs the monster along +z at 4 m/s for `seconds`, or until `until()` holds.
  template <class F = bool (*)()>
  void RunForward(float seconds, F until = [] { return false; }) {
    const float dt = 1.0f / 60.0f;
    // The condition is tested before each step, so the run stops within one frame of it holding.
    // One step is 4/60, about 0.07 m, small enough not to jump over a figure.
    for (float t = 0; t < seconds && !until(); t += dt) {
      engine::Transform* m = monster()->transform();
      m->SetPosition(m->position() + Vector3{0, 0, 4 * dt});
      fx.Tick(1, dt);
    }
  }
  // Raises the road's end and not an arena event, so the tests go through the same chain of
  // components as the scene.
  void StartArena() { testkit::Get<ArenaRoadEnd>(fx, "Hub")->EndReached.Raise(); }
};

TEST(StickmanSpawner, PlacesOneFigurePerFrameOnTheMeshThenHandsTheCrowdToItsStorage) {
  Crowd c;
  c.Load();
  std::vector<int> perFrame;
  // Two frames more than there are spawn points, to show that the spawner stops at three.
  for (int frame = 0; frame < 5; ++frame) {
    c.fx.Tick();
    perFrame.push_back(c.spawned());
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 3, 3, 3}));
  ASSERT_EQ(c.storage()->stickmans().size(), kSpawns.size());
  for (size_t i = 0; i < kSpawns.size(); ++i) {
    game::Stickman* s = c.figure(static_cast<int>(i));
    auto* agent = s->gameObject()->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh()) << i;
    EXPECT_TRUE(StandsAt(s->transform()->position(), kSpawns[i])) << i;
    // The prototype is the template's plain name, without the ending that the instance itself
    // carries.
    EXPECT_EQ(s->gameObject()->GetComponent<engine::AnimationInstance>()->prototype(), "Stickman")
        << "the figure is drawn as the template it was made from";
  }
  EXPECT_EQ(testkit::Get<game::StickmanAssetBundleLoader>(c.fx, "Crowd")->Path(),
            engine::Application::streamingAssetsPath() + "/animationtexture");
}

TEST(StickmanStorage, FiguresStandStillUntilTheArenaStartsThenWanderBetweenItsPoints) {
  Crowd c;
  c.Load();
  // Three times the 1 s interval for changing points, so a timer that ran before the arena's start
  // would have sent the figures off by now.
  c.fx.RunFor(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(StandsAt(c.figure(i)->transform()->position(), kSpawns[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(c.figure(i)->gameObject()->GetComponent<engine::NavMeshAgent>()->hasPath()) << i;
  }
  c.StartArena();
  c.fx.RunFor(2);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* o = c.figure(i)->gameObject();
    const Vector3 goal = o->GetComponent<engine::NavMeshAgent>()->destination();
    // Two seconds cover more than one change of point, so either goal is right. What matters is
    // that it is one of the storage's points.
    EXPECT_TRUE(goal == kMoves[0] || goal == kMoves[1]) << i;
    EXPECT_GT((o->transform()->position() - kSpawns[static_cast<size_t>(i)]).magnitude(), 1.0f) << i << " walks";
    EXPECT_EQ(o->GetComponent<engine::AnimationInstance>()->clip(), game::Stickman::WalkClip);
  }
  EXPECT_EQ(c.fx.errorCount(), 0);
}

TEST(Stickman, TheMonsterTramplesAFigureOnceWithSoundAndParticlesAndItNeverWakesAgain) {
  Crowd c;
  c.Load();
  // Three frames place the three figures; the fourth leaves room for the crowd to be in its
  // storage.
  c.fx.Tick(4);
  game::Stickman* hit = c.figure(1);
  // The monster starts at z = -3 and its centre would reach the figure after 0.75 s, so 1.5 s is a
  // generous limit. Stopping at the hit lets the sound and the particles be checked while they
  // still run.
  c.RunForward(1.5f, [&] { return !hit->isLife(); });  // into the middle figure at z = 0
  engine::GameObject* o = hit->gameObject();
  ASSERT_NE(testkit::Find(c.fx, "Crowd/P2/Stickman(Clone)"), nullptr) << "the figure stays in the scene";
  EXPECT_FALSE(hit->isLife());
  EXPECT_TRUE(o->GetComponentInChildren<engine::AudioSource>()->isPlaying());
  EXPECT_GT(o->GetComponentInChildren<engine::ParticleSystem>()->particleCount(), 0);
  EXPECT_FALSE(o->GetComponent<engine::NavMeshAgent>()->enabled()) << "stopped, out of the crowd";
  EXPECT_FALSE(o->GetComponent<engine::AnimationInstance>()->enabled()) << "its animation stops";
  EXPECT_FALSE(o->GetComponent<engine::InstancedFigureRenderer>()->enabled()) << "hidden";
  EXPECT_FALSE(o->GetComponent<engine::CapsuleCollider>()->enabled()) << "so it cannot be trampled twice";
  // Another 4 m, which takes the monster through the figure and beyond it.
  c.RunForward(1);  // on through it and past
  // These stand 3 m to either side of the monster's path.
  for (int side : {0, 2}) EXPECT_TRUE(c.figure(side)->isLife()) << "figures off the monster's way stand";

  const Vector3 where = o->transform()->position();
  // This start wakes the rest of the crowd, so the trampled figure staying put is a matter of its
  // own state.
  c.StartArena();
  c.fx.RunFor(2);
  // Compared exactly, because a figure that is not woken should not move at all.
  EXPECT_EQ(o->transform()->position(), where) << "a figure trampled before the arena is not woken";
  EXPECT_FALSE(o->GetComponent<engine::NavMeshAgent>()->enabled());
  EXPECT_GT((c.figure(0)->transform()->position() - kSpawns[0]).magnitude(), 1.0f) << "the others wander";
}

TEST(Stickman, CollidersThatAreNotTheMonstersBodyDoNothing) {
  Crowd c;
  c.Load();
  c.fx.Tick(4);
  // A kinematic crate (a prop, debris, a rival) runs through the middle figure.
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  // Kinematic, so the crate follows the positions set below and is neither stopped nor pushed
  // aside by what it meets.
  crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  crate->AddComponent<engine::BoxCollider>();
  // Crosses z = 0 in steps of 0.1 m with a frame after each, so physics gets to see the overlap. A
  // single jump from one side to the other would touch nothing.
  for (float z = -2; z < 2; z += 0.1f) {
    crate->transform()->SetPosition({0, 0.5f, z});
    c.fx.Tick();
  }
  EXPECT_TRUE(c.figure(1)->isLife());
  // The renderer is checked as well, since trampling also hides a figure.
  EXPECT_TRUE(c.figure(1)->gameObject()->GetComponent<engine::InstancedFigureRenderer>()->enabled());
}

}  // namespace

// Placed outside the unnamed namespace. The class can still be named here because both are in the
// same source file.
ENGINE_REGISTER_COMPONENT(ArenaRoadEnd)
