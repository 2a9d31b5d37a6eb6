// Paths, carving and loading on small meshes baked in the test.
#include <engine/navigation/NavCrowd.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "NavTestScenes.h"

namespace navtest {
namespace {

// Both points are 5 m from the wall and behind its western part, which covers x -10 to 1, so the
// straight line between them is blocked.
const Vector3 kSouth{-5, 0, -5}, kNorth{-5, 0, 5};

// Starts at the second corner, so an empty or single-corner path has length 0.
float Length(const std::vector<Vector3>& corners) {
  float d = 0;
  for (size_t i = 1; i < corners.size(); ++i) d += (corners[i] - corners[i - 1]).magnitude();
  return d;
}

// Tests the corners, not the segments between them. That is enough for paths between kSouth and
// kNorth, which have to bend round the post at x = 1 and so leave a corner beside it; a path
// running straight through the gap would not be noticed.
bool PassesGap(const std::vector<Vector3>& corners) {
  for (Vector3 c : corners)
    if (c.x > 1 && c.x < 4 && std::fabs(c.z) < 1) return true;
  return false;
}

struct BakeCase {
  const char* name;
  NavBuildSettings settings;
};

// The same expectations hold for each way of baking, so tiling or carving support must not change
// where a path goes.
class PathThroughGap : public testing::TestWithParam<BakeCase> {};

TEST_P(PathThroughGap, GoesAroundTheWallThroughTheGap) {
  auto mesh = Load(Bake(WallWithGap(), GetParam().settings));
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygonCount(), 0);
  std::vector<Vector3> corners;
  ASSERT_EQ(mesh->FindPath(kSouth, kNorth, corners), NavPathStatus::Complete);
  // Start, at least one bend at the gap, and the end.
  ASSERT_GE(corners.size(), 3u);
  // The ends are moved onto the mesh, whose surface need not match the floor exactly, hence the
  // tolerance.
  EXPECT_NEAR((corners.front() - kSouth).magnitude(), 0, 0.3f);
  EXPECT_NEAR((corners.back() - kNorth).magnitude(), 0, 0.3f);
  EXPECT_TRUE(PassesGap(corners));
  // Straight to the gap's near post and on: about 2 * sqrt(6.3^2 + 5^2).
  // No shorter than straight to the gap's near post and on; a tiled search may take a
  // slightly longer run of polygons.
  float shortest = 2 * std::sqrt(6.3f * 6.3f + 25);
  // The near post is passed at x = 1.3, 6.3 m east of the start. That makes 2 * 8.04 = 16.1 m, so
  // lengths from about 15.8 to 17.7 m are accepted.
  EXPECT_GT(Length(corners), shortest - 0.3f);
  EXPECT_LT(Length(corners), shortest * 1.1f);
}

INSTANTIATE_TEST_SUITE_P(Bakes, PathThroughGap,
                         testing::Values(BakeCase{"OneTile", {}}, BakeCase{"Tiled", [] {
                                                                  // A lambda called on the spot, because the settings
                                                                  // have to be one expression inside the value list.
                                                                  NavBuildSettings s;
                                                                  s.tileSize = 24;
                                                                  return s;
                                                                }()},
                                         BakeCase{"Carvable", Carvable()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMesh, AnObstacleInTheGapBlocksThePathUntilItIsRemoved) {
  auto mesh = Load(Bake(WallWithGap(), Carvable()));
  ASSERT_TRUE(mesh && mesh->carvable());
  std::vector<Vector3> corners;
  struct Shape {
    const char* name;
    bool box;
  };
  for (Shape shape : {Shape{"box", true}, Shape{"cylinder", false}}) {
    SCOPED_TRACE(shape.name);
    // Both shapes are centred on x = 2.5, the middle of the gap. The box is placed by a point 1 m
    // above the floor, the cylinder by one at floor height.
    NavObstacleId id = shape.box ? mesh->AddBoxObstacle({2.5f, 1, 0}, {2, 1, 1.5f})
                                 : mesh->AddCylinderObstacle({2.5f, 0, 0}, 2.2f, 2);
    // Id 0 means that the obstacle was refused.
    ASSERT_NE(id, 0u);
    // Carving takes effect only when the tiles are rebuilt. UpdateAll does all of that now, so the
    // query below does not see the old mesh.
    mesh->UpdateAll();
    EXPECT_EQ(mesh->FindPath(kSouth, kNorth, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // The partial path must end on the south side, not at the goal.
    EXPECT_LT(corners.back().z, 0);
    // Also clears the gap for the next shape, since both use the same mesh.
    mesh->RemoveObstacle(id);
    mesh->UpdateAll();
    EXPECT_EQ(mesh->FindPath(kSouth, kNorth, corners), NavPathStatus::Complete);
    EXPECT_TRUE(PassesGap(corners));
  }
}

TEST(NavMesh, ObstaclesNeedACarvableMesh) {
  auto mesh = Load(Bake(WallWithGap(), {}));
  ASSERT_TRUE(mesh);
  // Default settings bake a static mesh, and the caller learns of the refusal from the id.
  EXPECT_EQ(mesh->AddBoxObstacle({2.5f, 1, 0}, {2, 1, 1}), 0u);
}

TEST(NavMesh, PointsOffTheMeshHaveNoPath) {
  auto mesh = Load(Bake(WallWithGap(), {}));
  ASSERT_TRUE(mesh);
  std::vector<Vector3> corners;
  EXPECT_EQ(mesh->FindPath(kSouth, {100, 0, 100}, corners), NavPathStatus::Invalid);
  // The second query starts 30 m above the floor: the search for a nearby polygon is limited in
  // height as well as sideways.
  EXPECT_EQ(mesh->FindPath({0, 30, 0}, kNorth, corners), NavPathStatus::Invalid);
  EXPECT_TRUE(corners.empty());
}

TEST(NavMesh, BakeRefusesInputItCannotUse) {
  std::string error;
  EXPECT_TRUE(BakeNavMesh({}, {}, &error).empty());
  EXPECT_NE(error.find("no geometry"), std::string::npos);
  // A whole triangle is added so that the index count stays a multiple of three and only the index
  // 9999 is wrong.
  NavGeometry bad = WallWithGap();
  bad.triangles.push_back(9999);
  bad.triangles.push_back(0);
  bad.triangles.push_back(1);
  EXPECT_TRUE(BakeNavMesh(bad, {}, &error).empty());
  EXPECT_NE(error.find("out of range"), std::string::npos);
  // Carving works on tiles, so carvable without a tile size is refused.
  NavBuildSettings untiled;
  untiled.carvable = true;
  EXPECT_TRUE(BakeNavMesh(WallWithGap(), untiled, &error).empty());
}

// --- Damaged data -------------------------------------------------------------------

constexpr size_t kHeader = 24, kMeshParams = 28;

// 32-bit FNV-1a over everything after the header, which must match what the loader computes. The
// header itself is not covered, so the magic and version cases below need no new checksum.
std::uint32_t Fnv(const std::vector<std::uint8_t>& d) {
  std::uint32_t h = 2166136261u;
  for (size_t i = kHeader; i < d.size(); ++i) h = (h ^ d[i]) * 16777619u;
  return h;
}
// Damage that a checksum alone would not catch: the test signs its edit.
void Resign(std::vector<std::uint8_t>& d) {
  // The checksum fills the last four of the 24 header bytes. Call this after the last edit, or the
  // loader stops at the checksum and never reaches the check under test.
  std::uint32_t h = Fnv(d);
  std::memcpy(d.data() + 20, &h, 4);
}
// The one tile of a single-tile static blob.
std::uint8_t* Tile(std::vector<std::uint8_t>& d) { return d.data() + kHeader + kMeshParams + 4; }
// Returns a copy: a change reaches the blob only when it is copied back.
dtMeshHeader TileHeader(std::vector<std::uint8_t>& d) {
  dtMeshHeader h;
  std::memcpy(&h, Tile(d), sizeof h);
  return h;
}
// Detour stores a tile as header, vertices, then polygons, each part rounded up to 4 bytes. The
// pointer goes into the blob itself, so writes take effect directly, and it is valid only until
// the vector is resized.
dtPoly* FirstPoly(std::vector<std::uint8_t>& d) {
  dtMeshHeader h = TileHeader(d);
  size_t headerSize = (sizeof(dtMeshHeader) + 3) & ~size_t(3);
  size_t vertsSize = (sizeof(float) * 3 * h.vertCount + 3) & ~size_t(3);
  return reinterpret_cast<dtPoly*>(Tile(d) + headerSize + vertsSize);
}

// apply is a plain function pointer, so the lambdas below cannot capture anything.
struct Damage {
  const char* name;
  void (*apply)(std::vector<std::uint8_t>&);
  const char* error;
};

class DamagedData : public testing::TestWithParam<Damage> {};

TEST_P(DamagedData, IsRefusedWithAReason) {
  // Baked once and copied for each case. Loading the undamaged blob first shows that a refusal
  // comes from the damage. The default settings matter, as Tile relies on a single static tile.
  static const std::vector<std::uint8_t> good = BakeNavMesh(WallWithGap(), {});
  ASSERT_TRUE(NavMesh::Load(good));
  std::vector<std::uint8_t> data = good;
  GetParam().apply(data);
  std::string error;
  EXPECT_FALSE(NavMesh::Load(data, &error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The expected texts also fix the order of the checks: a blob one byte short must be reported as
// truncated, not as a checksum error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedData,
    testing::Values(
        Damage{"Empty", [](auto& d) { d.clear(); }, "no navigation data"},
        Damage{"HeaderOnly", [](auto& d) { d.resize(10); }, "truncated"},
        Damage{"Magic", [](auto& d) { d[0] = 'X'; }, "bad magic"},
        Damage{"NewerVersion", [](auto& d) { d[4] = 9; }, "version 9"},
        Damage{"Truncated", [](auto& d) { d.pop_back(); }, "truncated"},
        Damage{"FlippedByte", [](auto& d) { d[d.size() / 2] ^= 0x40; }, "checksum"},
        Damage{"TileCountsDisagreeWithSize",
               [](auto& d) {
                 // One more vertex makes the tile's computed size 12 bytes larger than the stored
                 // one.
                 dtMeshHeader h = TileHeader(d);
                 h.vertCount += 1;
                 std::memcpy(Tile(d), &h, sizeof h);
                 Resign(d);
               },
               "wrong size"},
        Damage{"VertexIndexOutOfRange",
               [](auto& d) {
                 // Still fits the 16-bit index but is far beyond the vertices of this small mesh.
                 FirstPoly(d)->verts[1] = 60000;
                 Resign(d);
               },
               "vertex out of range"},
        Damage{"NeighbourOutOfRange",
               [](auto& d) {
                 // The largest neighbour value without Detour's 0x8000 bit, which marks a link to
                 // another tile; so it is read as a polygon of this tile.
                 FirstPoly(d)->neis[0] = 0x7fff;
                 Resign(d);
               },
               "neighbour out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Crowd ----------------------------------------------------------------------------

TEST(NavCrowd, AgentsInACorridorDoNotOverlap) {
  NavGeometry g;
  g.AddBox({0, -0.5f, 0}, {3, 1, 24});  // 3 m wide: 2.4 m walkable for 0.3 m agents
  auto mesh = Load(Bake(g, {}));
  ASSERT_TRUE(mesh);
  NavCrowd crowd(*mesh, 32, 1);
  NavAgentParams p;
  p.radius = 0.3f;
  p.height = 1.2f;
  p.speed = 2.5f;
  std::vector<NavAgentId> ids;
  std::vector<Vector3> starts;
  // Odd agents start in the south and walk north, even ones the other way, six a side in two rows
  // of three. Agent 0 starts at (-0.8, 9), agent 6 a metre behind it at (-0.8, 10), agent 7 at
  // (-0.8, -10). Each heads for its mirrored z in the same lane, so the groups meet head-on.
  for (int i = 0; i < 12; ++i) {
    bool north = i % 2;
    Vector3 start{-0.8f + 0.8f * (i / 2 % 3), 0, (north ? -9.0f : 9.0f) + (i / 6) * 1.0f * (north ? -1 : 1)};
    NavAgentId id = crowd.AddAgent(start, p);
    ASSERT_GE(id, 0);
    // The path is only requested here; it is worked out during later updates.
    EXPECT_EQ(crowd.SetDestination(id, {start.x, 0, -start.z}), NavPathStatus::Pending);
    ids.push_back(id);
    // Taken from the crowd, as placing an agent on the mesh may shift it.
    starts.push_back(crowd.position(id));
  }
  float worst = 1e9f;
  for (int frame = 0; frame < 300; ++frame) {
    crowd.Update(1.0f / 60.0f);
    for (size_t a = 0; a < ids.size(); ++a)
      for (size_t b = a + 1; b < ids.size(); ++b) {
        // Distance on the ground between centres. Touching agents are 0.6 m apart, and the limit
        // below allows 0.5 m.
        Vector3 d = crowd.position(ids[a]) - crowd.position(ids[b]);
        worst = std::min(worst, std::sqrt(d.x * d.x + d.z * d.z));
      }
  }
  // Detour resolves overlaps over a few iterations a frame: a few centimetres may remain
  // for a frame in a crush, never a real overlap.
  EXPECT_GT(worst, 2 * p.radius - 0.1f);
  float progress = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    Vector3 at = crowd.position(ids[i]);
    EXPECT_LE(std::fabs(at.x), 1.2f + 0.05f);
    EXPECT_NE(crowd.pathStatus(ids[i]), NavPathStatus::Invalid);
    // Counted along each agent's own direction, so walking back lowers the sum. Five seconds at
    // 2.5 m/s give at most 12.5 m.
    progress += i % 2 ? at.z - starts[i].z : starts[i].z - at.z;
  }
  EXPECT_GT(progress / ids.size(), 5.0f);  // not a jam: they get past one another
}

TEST(NavCrowd, ADestinationOffTheMeshFailsAndTheAgentStaysPut) {
  auto mesh = Load(Bake(WallWithGap(), {}));
  ASSERT_TRUE(mesh);
  NavCrowd crowd(*mesh, 4, 1);
  NavAgentId id = crowd.AddAgent(kSouth, {});
  ASSERT_GE(id, 0);
  Vector3 start = crowd.position(id);
  EXPECT_EQ(crowd.SetDestination(id, {100, 0, 100}), NavPathStatus::Invalid);
  for (int i = 0; i < 60; ++i) crowd.Update(1.0f / 60.0f);
  EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Invalid);
  EXPECT_FALSE(crowd.hasPath(id));
  EXPECT_NEAR((crowd.position(id) - start).magnitude(), 0, 1e-4f);
  // A point without mesh nearby gives no agent, reported as -1.
  EXPECT_EQ(crowd.AddAgent({100, 0, 100}, {}), -1);
}

TEST(NavCrowd, WalksToItsDestinationAndStopsShortByTheStoppingDistance) {
  auto mesh = Load(Bake(WallWithGap(), Carvable()));
  ASSERT_TRUE(mesh);
  NavCrowd crowd(*mesh, 4, 1);
  NavAgentParams p;
  p.stoppingDistance = 1.0f;
  NavAgentId id = crowd.AddAgent(kSouth, p);
  crowd.SetDestination(id, kNorth);
  std::vector<Vector3> corners;
  ASSERT_EQ(mesh->FindPath(kSouth, kNorth, corners), NavPathStatus::Complete);
  // A twentieth of a second: enough for the requested path to arrive, while the agent has hardly
  // moved and the distance left still matches the whole path.
  for (int i = 0; i < 3; ++i) crowd.Update(1.0f / 60.0f);
  EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Complete);
  EXPECT_NEAR(crowd.remainingDistance(id), Length(corners), 0.3f);
  for (int i = 0; i < 600; ++i) crowd.Update(1.0f / 60.0f);
  float left = (crowd.position(id) - kNorth).magnitude();
  // The straight distance to the goal should be about the 1 m asked for; the range leaves room for
  // braking.
  EXPECT_GT(left, 0.6f);
  EXPECT_LT(left, 1.6f);
  EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Complete);

  ASSERT_TRUE(crowd.Warp(id, {5, 0, -5}));
  Vector3 at = crowd.position(id);
  EXPECT_NEAR(at.x, 5, 0.05f);
  EXPECT_NEAR(at.z, -5, 0.05f);
  // A warp drops the old path, so the agent does not set off again from its new place.
  EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::None);
  EXPECT_FALSE(crowd.Warp(id, {100, 0, 0}));
}

}  // namespace
}  // namespace navtest
