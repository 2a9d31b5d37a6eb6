/*
 * Checks the slab mesh built along a path: its size, its vertex and triangle counts, its texture
 * coordinates and whether its surface is closed. A builder takes settings and a path, and its mesh
 * changes when Rebuild is called, not when either of them is set. Most shapes pass through one
 * shared check that welds vertices by position and pairs up the edges. Straight roads give exact
 * numbers, while bends, loops and banked paths are held to general rules such as constant width.
 */
#include <engine/path/RoadMeshBuilder.h>
#include <engine/platform/Log.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "PathFixtures.h"

using namespace engine;
using pathtest::Near;

namespace {

constexpr int kTop = RoadMeshBuilder::kRoadSubmesh;
constexpr int kUnder = RoadMeshBuilder::kUndersideSubmesh;

size_t Triangles(const MeshData& mesh, int submesh) { return mesh.submeshes[static_cast<size_t>(submesh)].size() / 3; }

// Checks the mesh as the renderer and the mesh collider will see it: indices in range,
// unit normals, every triangle wound clockwise towards its normals, and, with vertices
// welded by position, every edge shared by exactly two triangles running opposite ways
// (a closed, consistently oriented surface).
void ExpectClosedSolid(const MeshData& mesh, const std::string& name) {
  // The trace adds the shape's name to each failure below, which matters because many shapes share
  // this helper.
  SCOPED_TRACE(name);
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
  ASSERT_EQ(mesh.submeshes.size(), 2u);
  for (Vector3 n : mesh.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);

  using Key = std::tuple<long, long, long>;
  // Maps each rounded position to a small number. Neighbouring faces keep separate vertices at the
  // same corner, so raw indices would make every face border look like an open edge.
  std::map<Key, int> welded;
  auto weld = [&](uint32_t i) {
    Vector3 p = mesh.vertices[i];
    // Rounding to a grid of 0.0001 units lets tiny float differences fall together: 1.23456 and
    // 1.23458 both become 12346.
    Key k{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    // emplace leaves an existing entry alone and returns it, so the first vertex at a position
    // sets the number that later ones share.
    return welded.emplace(k, static_cast<int>(welded.size())).first->second;
  };
  std::map<std::pair<int, int>, int> directedEdges;
  int misWound = 0;
  for (const auto& indices : mesh.submeshes) {
    ASSERT_EQ(indices.size() % 3, 0u);
    for (size_t t = 0; t < indices.size(); t += 3) {
      uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
      // Checked before the indices are used to read vertices and normals.
      ASSERT_LT(std::max({a, b, c}), mesh.vertices.size());
      Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
      // A triangle with no area gives a zero product and is counted as wrongly wound too.
      if (Vector3::Dot(face, mesh.normals[a]) <= 0) ++misWound;
      int wa = weld(a), wb = weld(b), wc = weld(c);
      // Edges are stored with their direction: triangle 0, 1, 2 adds 0-1, 1-2 and 2-0. A neighbour
      // wound the same way crosses the shared edge as 1-0.
      ++directedEdges[{wa, wb}];
      ++directedEdges[{wb, wc}];
      ++directedEdges[{wc, wa}];
    }
  }
  EXPECT_EQ(misWound, 0);
  int unmatched = 0;
  for (const auto& [edge, count] : directedEdges) {
    auto back = directedEdges.find({edge.second, edge.first});
    // A missing reverse edge means a hole or a flipped neighbour. A count above one means that
    // several triangles run along the same edge in the same direction.
    if (count != 1 || back == directedEdges.end() || back->second != 1) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0);
}

BezierPath Banked(float degrees) {
  BezierPath path({{0, 0, 0}, {4, 1, 10}, {0, 0, 20}});
  // Just the middle anchor is banked, so the tilt builds up towards the middle of the path.
  path.SetAnchorAngle(1, degrees);
  return path;
}

}  // namespace

TEST(RoadMeshBuilder, StraightRoadHasOneSlabSectionPerSampleAndTheGivenSize) {
  RoadMeshSettings settings;
  settings.roadWidth = 4;
  settings.thickness = 0.5f;
  settings.spacing = 0.5f;
  settings.textureTiling = 2;
  RoadMeshBuilder builder(settings);
  const MeshData& mesh = builder.Rebuild(BezierPath({{0, 0, 0}, {0, 0, 10}}));

  // Ten metres at 0.5 m spacing make 20 sections, bounded by 21 rings.
  const size_t rings = 21;
  EXPECT_EQ(mesh.vertices.size(), rings * 8 + 8);  // plus two end caps of four
  EXPECT_EQ(Triangles(mesh, kTop), (rings - 1) * 2);
  // Each section has three quads besides the road surface, the underside and two sides, which is 6
  // triangles. Two caps add 2 each: 20 * 6 + 4 = 124.
  EXPECT_EQ(Triangles(mesh, kUnder), (rings - 1) * 6 + 4);
  Bounds b = mesh.bounds();
  // The path runs along the middle of the top surface: the width spreads 2 to each side, and the
  // thickness goes down from y = 0.
  EXPECT_TRUE(Near(b.min(), {-2, -0.5f, 0}, 1e-5f));
  EXPECT_TRUE(Near(b.max(), {2, 0, 10}, 1e-5f));
  EXPECT_FLOAT_EQ(builder.RoadWidth(), 4);
  for (uint32_t i : mesh.submeshes[kTop]) {
    EXPECT_EQ(mesh.vertices[i].y, 0.0f);
    EXPECT_TRUE(Near(mesh.normals[i], Vector3::up(), 1e-6f));
  }
  // Tiling 2 over a 4 m wide road: the texture repeats every 2 m along it.
  float maxV = 0;
  for (uint32_t i : mesh.submeshes[kTop]) maxV = std::max(maxV, mesh.uv[i].y);
  EXPECT_NEAR(maxV, 10.0f * 2 / 4, 1e-4f);
  ExpectClosedSolid(mesh, "straight");
}

TEST(RoadMeshBuilder, EveryShapeGivesAClosedSlabOfTheRoadWidth) {
  RoadMeshSettings flat;
  flat.flattenSurface = true;
  RoadMeshSettings carried;
  carried.normalMode = NormalMode::RotationMinimizing;
  struct Case {
    std::string name;
    BezierPath path;
    RoadMeshSettings settings;
  } cases[] = {
      {"bend", pathtest::SBend(), {}},
      {"loop", pathtest::Circle(6), {}},
      {"closed auto loop", BezierPath({{0, 0, 0}, {10, 2, 5}, {0, 0, 10}, {-8, 1, 5}}, true), carried},
      {"banked", Banked(35), {}},
      {"banked but flattened", Banked(35), flat},
  };
  // The reference is not const because the shared road width is written into each case's settings
  // before building.
  for (Case& c : cases) {
    c.settings.roadWidth = 3;
    RoadMeshBuilder builder(c.settings);
    const MeshData& mesh = builder.Rebuild(c.path);
    ExpectClosedSolid(mesh, c.name);
    const auto& top = mesh.submeshes[kTop];
    // Each quad of the road surface takes six indices. The + 1 below is added to the vertex
    // number, not to the place in the index list.
    for (size_t t = 0; t < top.size(); t += 6) {
      // The first triangle of each quad starts at a section's left edge; its right edge is two on.
      EXPECT_NEAR(Vector3::Distance(mesh.vertices[top[t]], mesh.vertices[top[t] + 1]), 3.0f, 1e-4f) << c.name;
    }
  }
}

TEST(RoadMeshBuilder, FlattenedSurfaceStaysLevelAcrossABankedPath) {
  struct Case {
    bool flatten;
    bool level;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    RoadMeshSettings settings;
    settings.flattenSurface = c.flatten;
    RoadMeshBuilder builder(settings);
    const MeshData& mesh = builder.Rebuild(Banked(35));
    float worstTilt = 0;
    const auto& top = mesh.submeshes[kTop];
    for (size_t t = 0; t < top.size(); t += 6) {
      Vector3 across = mesh.vertices[top[t] + 1] - mesh.vertices[top[t]];
      // The y part of a unit vector is the sine of its slope, so 0 means level whichever way the
      // road heads.
      worstTilt = std::max(worstTilt, std::fabs(across.normalized().y));
    }
    if (c.level) {
      EXPECT_LT(worstTilt, 1e-5f);
    } else {
      // The limit is the sine of 30 degrees, 0.5, somewhat below the 0.574 of the full 35-degree
      // bank.
      EXPECT_GT(worstTilt, std::sin(30 * Mathf::Deg2Rad));
    }
  }
}

TEST(RoadMeshBuilder, MeshChangesOnlyWhenRebuilt) {
  RoadMeshBuilder builder;
  builder.Rebuild(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  const size_t before = builder.Mesh().vertices.size();

  // From here to the rebuild, the builder holds a longer path and a wider setting while its mesh
  // still shows the old road.
  builder.SetPath(BezierPath({{0, 0, 0}, {0, 0, 30}}));
  RoadMeshSettings wider = builder.Settings();
  wider.roadWidth = 8;
  builder.SetSettings(wider);
  EXPECT_EQ(builder.Mesh().vertices.size(), before);
  EXPECT_NEAR(builder.Mesh().bounds().size().x, 4, 1e-5f);

  // Without an argument, Rebuild uses the stored path and settings, so both pending changes appear
  // at once: 8 wide and 30 long.
  const MeshData& mesh = builder.Rebuild();
  EXPECT_NEAR(mesh.bounds().size().x, 8, 1e-5f);
  EXPECT_NEAR(mesh.bounds().size().z, 30, 1e-5f);
  EXPECT_GT(mesh.vertices.size(), before);
  ExpectClosedSolid(mesh, "rebuilt");
}

TEST(RoadMeshBuilder, UnusableSizesAreLoggedAndReplacedByDefaults) {
  Log::SetConsoleEcho(false);
  Log::ResetErrorCount();
  RoadMeshSettings bad;
  bad.roadWidth = -2;
  // NAN compares false with every number, so a plain test for values at or below zero would let it
  // through.
  bad.thickness = NAN;
  RoadMeshBuilder builder(bad);
  // The errors are counted right after construction, one per bad field, before any mesh is built.
  EXPECT_EQ(Log::ErrorCount(), 2);
  EXPECT_FLOAT_EQ(builder.RoadWidth(), RoadMeshSettings{}.roadWidth);
  EXPECT_FLOAT_EQ(builder.Settings().thickness, RoadMeshSettings{}.thickness);
  ExpectClosedSolid(builder.Rebuild(pathtest::SBend()), "defaults");
  Log::SetConsoleEcho(true);
}
