/*
 * Checks the generated meshes by their geometry rather than against stored vertices. A table pairs
 * each closed shape with its expected size, and one test runs every row in smooth and flat form
 * through the same checks of arrays, bounds, winding and edges. The remaining tests cover counts,
 * normals, the open plane and the flattening of several submeshes. Front faces are clockwise,
 * which here makes the cross product of two triangle edges point outwards.
 */
#include <engine/render/MeshPrimitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {
namespace {

struct Shape {
  const char* name;
  std::function<MeshData(bool flat)> make;
  Vector3 size;  // expected bounds
};

// The table is built on the first call and then shared by reference. Box takes no flat argument,
// so its flat form goes through Flatten.
const std::vector<Shape>& Shapes() {
  // The round shapes use segment counts divisible by four, so that vertices fall on both the x and
  // z axes and the bounds reach the full diameter. With 10 segments at least one axis would fall
  // short.
  static const std::vector<Shape> shapes = {
      {"Box", [](bool f) { return f ? MeshPrimitives::Flatten(MeshPrimitives::Box({1, 2, 3})) : MeshPrimitives::Box({1, 2, 3}); }, {1, 2, 3}},
      {"RoundedBox", [](bool f) { return MeshPrimitives::RoundedBox({2, 1, 3}, 0.25f, 4, f); }, {2, 1, 3}},
      {"RoundedBoxFullRadius", [](bool f) { return MeshPrimitives::RoundedBox({1, 1, 1}, 0.5f, 6, f); }, {1, 1, 1}},
      {"Sphere", [](bool f) { return MeshPrimitives::Sphere(0.5f, 12, 8, f); }, {1, 1, 1}},
      {"Capsule", [](bool f) { return MeshPrimitives::Capsule(0.5f, 2.0f, 12, 8, f); }, {1, 2, 1}},
      {"Cylinder", [](bool f) { return MeshPrimitives::Cylinder(0.5f, 2.0f, 8, f); }, {1, 2, 1}},
      {"Cone", [](bool f) { return MeshPrimitives::Cone(1.0f, 1.5f, 16, f); }, {2, 1.5f, 2}},
  };
  return shapes;
}

// Positions rounded to a 1e-4 grid, so that seam vertices made by different faces meet.
using Key = std::tuple<long, long, long>;
// Map keys compare exactly, so tiny float differences must vanish first: 0.50001 and 0.5 both
// become 5000.
Key Quantise(Vector3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

void ExpectWellFormed(const MeshData& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  ASSERT_EQ(m.uv.size(), m.vertices.size());
  // The callers read submesh 0 only, so a second one would go unchecked.
  ASSERT_EQ(m.submeshes.size(), 1u);
  const auto& idx = m.submeshes[0];
  ASSERT_EQ(idx.size() % 3, 0u);
  for (uint32_t i : idx) ASSERT_LT(i, m.vertices.size());
  for (Vector3 n : m.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
}

TEST(MeshPrimitives, EveryShapeIsWellFormedClosedAndWoundClockwiseFromOutside) {
  for (const Shape& s : Shapes()) {
    for (bool flat : {false, true}) {
      std::string what = std::string(s.name) + (flat ? " flat" : " smooth");
      SCOPED_TRACE(what);
      MeshData m = s.make(flat);
      ExpectWellFormed(m, what);
      Bounds b = m.bounds();
      EXPECT_NEAR(b.size().x, s.size.x, 1e-3f);
      EXPECT_NEAR(b.size().y, s.size.y, 1e-3f);
      EXPECT_NEAR(b.size().z, s.size.z, 1e-3f);
      // The direction tests below take the origin as the inside of the shape, which holds only if
      // it is centred there.
      EXPECT_NEAR(b.center.magnitude(), 0.0f, 1e-3f);

      const auto& idx = m.submeshes[0];
      std::map<std::pair<Key, Key>, int> directed;
      int inward = 0, normalsInward = 0;
      for (size_t t = 0; t < idx.size(); t += 3) {
        Vector3 a = m.vertices[idx[t]], c1 = m.vertices[idx[t + 1]], c2 = m.vertices[idx[t + 2]];
        // Clockwise seen from outside means, in this left-handed frame, that the cross
        // product points away from the (convex) shape's centre.
        Vector3 face = Vector3::Cross(c1 - a, c2 - a);
        // Counting zero as well catches triangles without area, such as those a collapsed pole or
        // a full corner radius could leave behind.
        if (Vector3::Dot(face, (a + c1 + c2) / 3.0f) <= 0) ++inward;
        for (int k = 0; k < 3; ++k) {
          Vector3 v = m.vertices[idx[t + k]];
          // A flat normal must agree with its own triangle, whereas a smooth one is compared with
          // the direction from the centre to the vertex.
          if (Vector3::Dot(m.normals[idx[t + k]], flat ? face : v) <= 0) ++normalsInward;
          // Each corner is joined to the next, and k = 2 wraps to 0, so a triangle a, b, c records
          // ab, bc and ca.
          ++directed[{Quantise(v), Quantise(m.vertices[idx[t + (k + 1) % 3]])}];
        }
      }
      EXPECT_EQ(inward, 0) << "triangles facing into the shape";
      EXPECT_EQ(normalsInward, 0) << "normals pointing inwards";
      // Closed and consistently wound: every edge is walked once each way.
      int open = 0;
      // A neighbour wound the same way walks the shared edge backwards. A missing reverse means a
      // hole, and a count of 2 means a flipped or doubled triangle.
      for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++open;
      }
      EXPECT_EQ(open, 0) << "edges without exactly one opposite twin";
    }
  }
}

TEST(MeshPrimitives, BoxHasFourVerticesPerFaceAndTwelveTriangles) {
  // Three faces with different normals meet at each corner, so corners cannot be shared: 6 * 4 =
  // 24 vertices and 12 * 3 = 36 indices.
  MeshData box = MeshPrimitives::Box({1, 1, 1});
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.submeshes[0].size(), 36u);
}

TEST(MeshPrimitives, FlatVariantsGiveEachTriangleItsOwnVerticesAndFaceNormal) {
  MeshData smooth = MeshPrimitives::Sphere(1.0f, 8, 6);
  MeshData flat = MeshPrimitives::Sphere(1.0f, 8, 6, true);
  ASSERT_EQ(flat.submeshes[0].size(), smooth.submeshes[0].size());
  // As many vertices as indices means that no triangle shares a corner.
  EXPECT_EQ(flat.vertices.size(), flat.submeshes[0].size());
  const auto& idx = flat.submeshes[0];
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vector3 a = flat.vertices[idx[t]], b = flat.vertices[idx[t + 1]], c = flat.vertices[idx[t + 2]];
    Vector3 face = Vector3::Cross(b - a, c - a).normalized();
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(flat.normals[idx[t + k]] == face) << "triangle " << t / 3;
  }
}

TEST(MeshPrimitives, SmoothSphereNormalsAreRadial) {
  // Radius 2 matters: on a unit sphere, positions copied as normals without scaling would pass
  // too.
  MeshData s = MeshPrimitives::Sphere(2.0f, 10, 6);
  for (size_t i = 0; i < s.vertices.size(); ++i) {
    EXPECT_NEAR(s.vertices[i].magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(s.normals[i], s.vertices[i].normalized()), 1.0f, 1e-4f);
  }
}

TEST(MeshPrimitives, PlaneFacesUpWithClockwiseTrianglesSeenFromAbove) {
  // Three cells per side need 4 * 4 = 16 vertices and 3 * 3 * 6 = 54 indices. The plane has open
  // borders, so it cannot join the table of closed shapes.
  MeshData p = MeshPrimitives::Plane({4, 2}, 3);
  ExpectWellFormed(p, "plane");
  EXPECT_EQ(p.vertices.size(), 16u);
  EXPECT_EQ(p.submeshes[0].size(), 3u * 3u * 6u);
  EXPECT_NEAR(p.bounds().size().x, 4.0f, 1e-5f);
  EXPECT_NEAR(p.bounds().size().z, 2.0f, 1e-5f);
  const auto& idx = p.submeshes[0];
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vector3 face = Vector3::Cross(p.vertices[idx[t + 1]] - p.vertices[idx[t]], p.vertices[idx[t + 2]] - p.vertices[idx[t]]);
    ASSERT_GT(face.y, 0.0f);
  }
}

TEST(MeshPrimitives, FlattenKeepsSubmeshesApart) {
  MeshData two = MeshPrimitives::Box({1, 1, 1});
  // The second submesh repeats the first six indices. The new list is complete before push_back
  // can move the outer vector, so the iterators are still valid when read.
  two.submeshes.push_back({two.submeshes[0].begin(), two.submeshes[0].begin() + 6});
  two.submeshes[0].resize(30);
  MeshData flat = MeshPrimitives::Flatten(two);
  ASSERT_EQ(flat.submeshes.size(), 2u);
  EXPECT_EQ(flat.submeshes[0].size(), 30u);
  EXPECT_EQ(flat.submeshes[1].size(), 6u);
  // Each of the 30 + 6 indices gets its own vertex, even where both submeshes used the same one of
  // the box's 24.
  EXPECT_EQ(flat.vertices.size(), 36u);
}

}  // namespace
}  // namespace engine
