// The components in a loaded scene: a surface that loads or bakes the mesh, agents moved
// by the one crowd, obstacles that carve, and what a scene with bad navigation data does.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/navigation/NavCrowd.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavMeshSurface.h>
#include <engine/navigation/NavigationSystem.h>
#include <engine/platform/BackgroundTasks.h>

#include <fstream>

#include "NavTestScenes.h"
#include "testkit/WorldFixture.h"

namespace navtest {
namespace {

// The wall-with-gap scene, an agent south of the wall and an obstacle that can fill the gap.
std::string Scene(const std::string& surfaceFields, bool withObstacle = false) {
  // The plug spans x 0.5 to 4.5 and z -1.5 to 1.5, so it overlaps both wall ends of the gap at x 1
  // to 4. The text starts with a comma because it is appended to the object array; without an
  // obstacle the empty string leaves the JSON valid.
  std::string obstacle = withObstacle ? R"(, {"name": "Plug", "position": [2.5, 1, 0], "components": [
      {"type": "NavMeshObstacle", "fields": {"_size": [4, 2, 3]}}]})"
                                      : "";
  // The walls cover x -10 to 1 and 4 to 10, which leaves the 3 m gap centred on x = 2.5. Floor and
  // walls are children of the object that carries the surface, while the agent and the plug stand
  // outside it. surfaceFields is pasted in unescaped, so it must be a complete JSON object.
  return R"({"kind": "scene", "objects": [
    {"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": )" +
         surfaceFields + R"(}], "children": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"_size": [20, 1, 20]}}]},
      {"name": "WallW", "position": [-4.5, 1, 0], "components": [{"type": "BoxCollider", "fields": {"_size": [11, 2, 1]}}]},
      {"name": "WallE", "position": [7, 1, 0], "components": [{"type": "BoxCollider", "fields": {"_size": [6, 2, 1]}}]}]},
    {"name": "Walker", "position": [-5, 0, -5], "components": [{"type": "NavMeshAgent", "fields": {"_speed": 4, "_radius": 0.3}}]})" +
         obstacle + "]}";
}

// Names no data file, so the mesh has to come from the colliders. Carving goes with a tile size:
// the baker refuses carvable settings without one.
const char* kBake = R"({"_bakeAtLoad": true, "_tileSize": 32, "_carvable": true})";

// A test writes its content files first, then loads the scene, and calls AwaitBake only when the
// surface bakes at load.
class NavScene : public testing::Test {
 protected:
  testkit::WorldFixture fx;

  // A failed ASSERT here returns from this helper only; the calling test goes on. Inside the
  // fixture this name hides the Load for mesh blobs in NavTestScenes.h.
  void Load(const std::string& text) {
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneText("Nav", text, "Nav.json", &error)) << error;
  }
  // Lets a bake at load finish and its completion run.
  void AwaitBake() {
    // Waiting alone is not enough: the finished mesh is taken up during the ticks that follow.
    BackgroundTasks::WaitIdle();
    fx.Tick(2);
  }
  // The scene text holds exactly one agent, so a lookup by type is unambiguous.
  NavMeshAgent* Walker() { return fx.world().FindObjectOfType<NavMeshAgent>(); }
  void WriteContent(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    // An ofstream cannot create a missing folder such as nav/, so the file is first put in place
    // through the fixture and then overwritten with the raw bytes.
    fx.content().Write(rel, "");
    std::ofstream(fx.content().path() / rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

// Asked before the bake has finished, the destination is taken up once the mesh is there.
TEST_F(NavScene, AnAgentWalksThroughTheGapOnAMeshBakedAtLoad) {
  Load(Scene(kBake));
  NavMeshAgent* agent = Walker();
  // False because there is no mesh yet. The call is not repeated below, so arriving at the goal
  // proves that the request was kept.
  EXPECT_FALSE(agent->SetDestination({-5, 0, 5}));
  AwaitBake();
  NavigationSystem& nav = NavigationSystem::Get();
  ASSERT_TRUE(nav.mesh()) << nav.error();
  ASSERT_TRUE(agent->isOnNavMesh());
  // Starts huge so that the check below fails if the agent is never sampled within half a metre of
  // the wall line.
  float nearestGap = 1e9f;
  for (int i = 0; i < 360; ++i) {
    fx.Tick();
    Vector3 at = agent->transform()->position();
    if (std::fabs(at.z) < 0.5f) nearestGap = std::min(nearestGap, std::fabs(at.x - 2.5f));
  }
  Vector3 at = agent->transform()->position();
  EXPECT_NEAR(at.x, -5, 0.3f);
  EXPECT_NEAR(at.z, 5, 0.3f);
  // Half the gap is 1.5 m; less the 0.3 m radius, the agent's centre can be 1.2 m from the middle,
  // plus 0.1 m of slack.
  EXPECT_LT(nearestGap, 1.3f);  // crossed the wall line inside the gap
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST_F(NavScene, AnObstacleComponentClosesTheGapWhileEnabled) {
  Load(Scene(kBake, true));
  AwaitBake();
  NavigationSystem& nav = NavigationSystem::Get();
  ASSERT_TRUE(nav.mesh()) << nav.error();
  auto* plug = fx.world().FindObjectOfType<NavMeshObstacle>();
  EXPECT_TRUE(plug->carving());
  fx.Tick(10);  // the tile cache rebuilds a tile per frame
  std::vector<Vector3> corners;
  // Partial rather than Invalid: both ends lie on the mesh, but the path can only get as near as
  // the south side allows.
  EXPECT_EQ(nav.mesh()->FindPath({-5, 0, -5}, {-5, 0, 5}, corners), NavPathStatus::Partial);

  NavMeshAgent* agent = Walker();
  agent->SetDestination({-5, 0, 5});
  fx.Tick(240);
  EXPECT_LT(agent->transform()->position().z, 0);  // held south of the wall
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);

  // Disabling stops the carving at once, but the tiles need the following ticks to open again.
  plug->SetEnabled(false);
  EXPECT_FALSE(plug->carving());
  fx.Tick(10);
  EXPECT_EQ(nav.mesh()->FindPath({-5, 0, -5}, {-5, 0, 5}, corners), NavPathStatus::Complete);
  // Asked again because the agent had settled for the partial path to the closed gap.
  agent->SetDestination({-5, 0, 5});
  fx.Tick(300);
  EXPECT_GT(agent->transform()->position().z, 4);
}

TEST_F(NavScene, TheAgentsFieldsReachTheCrowdAndWarpKeepsItOnTheMesh) {
  Load(Scene(kBake));
  AwaitBake();
  NavMeshAgent* agent = Walker();
  EXPECT_EQ(agent->speed(), 4.0f);
  EXPECT_TRUE(agent->Warp({5, 0, -5}));
  EXPECT_NEAR(agent->transform()->position().x, 5, 0.05f);
  // The floor ends at x = 10, so this warp has no mesh to land on and is refused.
  EXPECT_FALSE(agent->Warp({100, 0, 0}));
  // The east wall stands between the two points, so the way round through the gap is over 10 m and
  // the agent is still at full speed when measured.
  agent->SetDestination({5, 0, 5});
  fx.Tick(30);
  EXPECT_NEAR(agent->velocity().magnitude(), 4, 0.5f);

  // The agent leaves the crowd without a tick in between, and its unfinished walk must not move it
  // any more.
  agent->SetEnabled(false);
  EXPECT_EQ(NavigationSystem::Get().crowd()->agentCount(), 0);
  Vector3 at = agent->transform()->position();
  fx.Tick(30);
  EXPECT_EQ(agent->transform()->position(), at);
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
}

// A destination off the mesh: the path fails, the agent stands and says so.
TEST_F(NavScene, WalkingOffTheMeshIsAFailedPath) {
  Load(Scene(kBake));
  AwaitBake();
  NavMeshAgent* agent = Walker();
  Vector3 start = agent->transform()->position();
  EXPECT_FALSE(agent->SetDestination({60, 0, 60}));
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
  fx.Tick(60);
  // The ticks in between must not replace the failure with another status.
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
  EXPECT_FALSE(agent->hasPath());
  // Height is left out, so settling onto the mesh surface does not count as walking.
  Vector3 d = agent->transform()->position() - start;
  EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 0.01f);
}

// With write false the file is never created. The error is a fragment that must occur in the
// message, next to the file's path.
struct BadData {
  const char* name;
  bool write;
  std::vector<std::uint8_t> bytes;
  const char* error;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from NavScene.
class BadNavData : public NavScene, public testing::WithParamInterface<BadData> {};

TEST_P(BadNavData, TheSceneLoadsWithAClearErrorAndAgentsStandStill) {
  const BadData& c = GetParam();
  if (c.write) WriteContent("nav/arena.nav", c.bytes);
  // No AwaitBake here: a data file is read during the load, so the error is already there when
  // Load returns.
  Load(Scene(R"({"_data": "nav/arena.nav"})"));
  NavigationSystem& nav = NavigationSystem::Get();
  EXPECT_FALSE(nav.mesh());
  EXPECT_NE(nav.error().find("nav/arena.nav"), std::string::npos) << nav.error();
  EXPECT_NE(nav.error().find(c.error), std::string::npos) << nav.error();
  EXPECT_GE(fx.errorCount(), 1);

  NavMeshAgent* agent = Walker();
  Vector3 start = agent->transform()->position();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({-5, 0, 5}));
  fx.Tick(60);
  EXPECT_EQ(agent->transform()->position(), start);
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
}

// The same bytes on every run: 11, 48, 85, 122 and so on, wrapping at 256. They are long enough to
// get past the length check and fail on the magic.
std::vector<std::uint8_t> Garbage() {
  std::vector<std::uint8_t> d(300);
  for (size_t i = 0; i < d.size(); ++i) d[i] = std::uint8_t(i * 37 + 11);
  return d;
}
// The first half keeps the header intact, so the loader gets past the magic and stops at the
// missing length.
std::vector<std::uint8_t> Cut() {
  std::vector<std::uint8_t> d = BakeNavMesh(WallWithGap(), {});
  d.resize(d.size() / 2);
  return d;
}

// The names become part of the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Cases, BadNavData,
                         testing::Values(BadData{"Missing", false, {}, "missing"},
                                         BadData{"Garbage", true, Garbage(), "bad magic"},
                                         BadData{"Truncated", true, Cut(), "truncated"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, ABakedAssetLoadsFromContent) {
  // Carving comes from the settings baked into the blob; the scene's surface fields do not mention
  // it.
  WriteContent("nav/arena.nav", BakeNavMesh(WallWithGap(), Carvable()));
  Load(Scene(R"({"_data": "nav/arena.nav"})", true));
  NavigationSystem& nav = NavigationSystem::Get();
  ASSERT_TRUE(nav.mesh()) << nav.error();
  EXPECT_TRUE(nav.error().empty());
  EXPECT_TRUE(Walker()->isOnNavMesh());
  EXPECT_TRUE(fx.world().FindObjectOfType<NavMeshObstacle>()->carving());
}

}  // namespace
}  // namespace navtest
