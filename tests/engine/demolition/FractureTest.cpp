// The fracture partitions the intact volume into convex pieces with closed, outward-facing
// meshes, the same pieces for the same seed, and refuses meshes it cannot break.
#include <engine/demolition/Fracture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PropMeshes.h"

namespace {

using namespace engine;
using namespace demolition_test;

// Volume enclosed by a triangle mesh (divergence theorem): right only for a closed mesh
// whose triangles all face out.
double EnclosedVolume(const MeshData& m) {
  double v = 0;
  // Each term is the signed volume of the tetrahedron from the origin to one triangle. A triangle
  // facing the origin subtracts, so the parts outside the mesh cancel wherever the origin lies,
  // and a flipped or lost triangle shifts the total.
  for (const auto& sub : m.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3)
      v += Vector3::Dot(m.vertices[sub[i]], Vector3::Cross(m.vertices[sub[i + 1]], m.vertices[sub[i + 2]])) / 6.0;
  return v;
}

struct PropCase {
  const char* name;
  MeshData mesh;
  // The count asked for; the fracture may return fewer.
  int pieces;
  double volume;  // of the mesh's convex hull
};

class FractureOf : public ::testing::TestWithParam<PropCase> {};

TEST_P(FractureOf, PartitionsTheVolumeIntoConvexPiecesInsideTheBounds) {
  const PropCase& c = GetParam();
  FractureResult r = FractureMesh(&c.mesh, {c.pieces, 7}, c.name);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_NEAR(r.intactVolume, c.volume, 1e-3 * c.volume);
  // Integer division sets the floor: 30 asks for at least 20, 8 for 5, 6 for 4. For one piece it
  // is 0, and an empty result is then caught by the volume sum at the end.
  EXPECT_GE(int(r.pieces.size()), c.pieces * 2 / 3);
  EXPECT_LE(int(r.pieces.size()), c.pieces);

  double sum = 0;
  // The bounds grow by a thousandth on each side, so that rounding of points on the surface does
  // not count as sticking out.
  const Vector3 lo = r.bounds.min() - Vector3{1e-3f, 1e-3f, 1e-3f}, hi = r.bounds.max() + Vector3{1e-3f, 1e-3f, 1e-3f};
  for (size_t p = 0; p < r.pieces.size(); ++p) {
    SCOPED_TRACE("piece " + std::to_string(p));
    const FracturePiece& piece = r.pieces[p];
    sum += piece.volume;
    // The small absolute term keeps the tolerance from shrinking to nothing on tiny slivers.
    EXPECT_NEAR(EnclosedVolume(piece.mesh), piece.volume, 1e-3 * piece.volume + 1e-7) << "closed and facing out";
    ASSERT_GE(piece.hull.size(), 4u);
    for (Vector3 h : piece.hull) {
      // Hull points are stored relative to the piece's centroid, so adding it brings them back to
      // the space of the intact mesh.
      Vector3 w = h + piece.centroid;
      EXPECT_TRUE(w.x >= lo.x && w.y >= lo.y && w.z >= lo.z && w.x <= hi.x && w.y <= hi.y && w.z <= hi.z);
    }
    // Convex: every hull point lies behind the plane of every face of the piece.
    const MeshData& m = piece.mesh;
    for (const auto& sub : m.submeshes)
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        Vector3 a = m.vertices[sub[i]];
        Vector3 n = Vector3::Cross(m.vertices[sub[i + 1]] - a, m.vertices[sub[i + 2]] - a);
        // A triangle with no area gives a zero cross product and fails here too.
        EXPECT_GT(Vector3::Dot(n, m.normals[sub[i]]), 0) << "winds like every engine mesh";
        // The mesh and the hull share the centroid-relative frame, so they compare directly. The
        // normal of the triangle's first corner stands for the whole face.
        for (Vector3 h : piece.hull) EXPECT_LE(Vector3::Dot(m.normals[sub[i]], h - a), 1e-4f);
      }
    EXPECT_FALSE(m.submeshes[kOutsideSubmesh].empty() && m.submeshes[kInsideSubmesh].empty());
    // A lone piece was never cut, so it is not asked for an inside face.
    if (r.pieces.size() > 1) {
      EXPECT_FALSE(m.submeshes[kInsideSubmesh].empty()) << "every piece has a broken face";
    }
  }
  EXPECT_NEAR(sum, r.intactVolume, 0.01 * r.intactVolume) << "the pieces fill the volume, no more";
}

// A regular n-gon prism's volume.
double PrismVolume(float radius, float height, int n) { return 0.5 * n * radius * radius * std::sin(6.2831853 / n) * height; }

// The volumes are worked out by hand: the L has a footprint of 8 + 4 + 2 = 14 and a height of 3,
// so 42. The lamp needs the 16-sided prism, about 1.102, since the true cylinder's 1.131 would
// miss the 0.1% tolerance. The names become test name suffixes, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Props, FractureOf,
    ::testing::Values(PropCase{"building", BoxMesh({2, 3, 2}), 30, 12.0},
                      PropCase{"lamp", CylinderMesh(0.3f, 4, 16), 8, PrismVolume(0.3f, 4, 16)},
                      // Concave: its convex hull (the L with its notch filled) is what breaks.
                      PropCase{"lBuilding", LShapeMesh(), 20, 3.0 * (4 * 2 + 2 * 2 + 0.5 * 2 * 2)},
                      PropCase{"plank", BoxMesh({4, 0.1f, 1}), 6, 0.4},
                      PropCase{"onePiece", BoxMesh({1, 1, 1}), 1, 1.0}),
    [](const ::testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

TEST(Fracture, TheSameSeedGivesTheSamePiecesAndAnotherSeedOthers) {
  MeshData mesh = BoxMesh({2, 3, 2});
  FractureResult a = FractureMesh(&mesh, {20, 42}, "building");
  FractureResult b = FractureMesh(&mesh, {20, 42}, "building");
  FractureResult c = FractureMesh(&mesh, {20, 43}, "building");
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  // Stops the test on a mismatch, since the loop indexes both lists with one counter.
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    EXPECT_EQ(a.pieces[i].centroid, b.pieces[i].centroid);
    EXPECT_EQ(a.pieces[i].volume, b.pieces[i].volume);
    EXPECT_EQ(a.pieces[i].mesh.vertices, b.pieces[i].mesh.vertices);
  }
  // One moved centroid is enough to show that the seed matters.
  EXPECT_NE(a.pieces[0].centroid, c.pieces[0].centroid);
}

TEST(Fracture, RefusesMissingAndDegenerateMeshesNamingTheSource) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  MeshData empty;
  MeshData withNan = BoxMesh({1, 1, 1});
  withNan.vertices[3].y = nan;
  MeshData threePoints;
  // There are points but no triangles, and the expected status is still Degenerate; MissingMesh is
  // expected for a null mesh and for one with nothing in it.
  threePoints.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  MeshData flat = BoxMesh({2, 0, 2});
  MeshData tiltedPlane;  // its bounds have volume, its points do not
  // Every point satisfies z = x + y, from (0,0,0) to (2,1,3), so the bounds measure 2 x 1 x 3
  // while the points lie in one plane.
  for (int i = 0; i < 6; ++i) tiltedPlane.vertices.push_back({float(i % 3), float(i / 3), float(i % 3 + i / 3)});
  struct Case {
    const char* name;
    const MeshData* mesh;
    FractureStatus status;
  } cases[] = {
      {"null", nullptr, FractureStatus::MissingMesh},
      {"empty", &empty, FractureStatus::MissingMesh},
      {"nan", &withNan, FractureStatus::Degenerate},
      {"three points", &threePoints, FractureStatus::Degenerate},
      {"flat box", &flat, FractureStatus::Degenerate},
      {"tilted plane", &tiltedPlane, FractureStatus::Degenerate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FractureResult r = FractureMesh(c.mesh, {10, 1}, "Props/Kiosk");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.error.find("'Props/Kiosk'"), std::string::npos) << r.error;
    EXPECT_TRUE(r.pieces.empty());
  }
}

TEST(Fracture, OddPointCloudsBreakCleanlyOrAreRefusedNeverHalfWay) {
  // Thin slabs, tight clusters, a needle and plain noise, from a fixed generator.
  uint32_t state = 12345;
  // Unsigned arithmetic wraps, so the sequence is the same on each run. The top 24 bits divided by
  // 2^24 fit a float exactly and stay in [0, 1). The state runs on through the shapes and rounds,
  // so inserting a shape changes the clouds after it.
  auto next = [&] {
    state = 1664525u * state + 1013904223u;
    return float(state >> 8) / 16777216.0f;
  };
  struct Shape {
    const char* name;
    Vector3 extent;
    int points;
  } shapes[] = {{"noise", {3, 2, 4}, 40}, {"slab", {4, 0.02f, 3}, 30}, {"needle", {0.05f, 6, 0.05f}, 20},
                {"cluster", {1e-3f, 1e-3f, 1e-3f}, 12}, {"wide", {300, 20, 300}, 60}};
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(round));
      MeshData cloud;
      for (int i = 0; i < shape.points; ++i)
        cloud.vertices.push_back({shape.extent.x * next(), shape.extent.y * next(), shape.extent.z * next()});
      // The rounds ask for 5, 12, 19, 26, 33 and 40 pieces, with seeds 0 to 5.
      FractureResult r = FractureMesh(&cloud, {5 + round * 7, uint32_t(round)}, shape.name);
      // Either outcome passes, but a refusal must carry an error and no pieces, and a success must
      // account for the whole volume.
      if (!r.ok()) {
        EXPECT_TRUE(r.pieces.empty());
        EXPECT_FALSE(r.error.empty());
        continue;
      }
      double sum = 0;
      for (const FracturePiece& p : r.pieces) sum += p.volume;
      // The tolerance is relative because the volumes range from under a billionth for the cluster
      // to over a million for the widest clouds.
      EXPECT_NEAR(sum, r.intactVolume, 0.01 * r.intactVolume);
    }
  }
}

}  // namespace
