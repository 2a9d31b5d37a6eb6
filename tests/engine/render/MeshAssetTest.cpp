/*
 * Loads mesh assets and a scene from JSON and checks the geometry built from them, or the error
 * logged when the data is wrong. Each test first writes its file into the fixture's content, then
 * loads it by name without the extension. Bad data still yields an asset or a renderer object, but
 * one without a mesh to draw.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshAsset.h>
#include <engine/render/MeshRenderer.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

TEST(MeshAsset, PartsLandInTheirSubmeshesAndExplicitTrianglesKeepTheirNumbers) {
  testkit::WorldFixture fx;
  // The first part names no submesh and lands in 0, together with the explicit triangle: 12 + 1.
  // The second asks for 2, so an empty submesh 1 appears between them.
  fx.content().Write("meshes/Sign.json", R"({"kind": "asset", "type": "MeshAsset", "fields": {
    "_parts": [{"shape": {"kind": "box"}, "position": [0, 0.5, 0]},
               {"shape": {"kind": "box"}, "position": [0, 3, 0], "scale": [-1, 1, 1], "submesh": 2}],
    "_vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "_submeshes": [[0, 1, 2]]}})");
  auto* asset = Resources::LoadAt<MeshAsset>("meshes/Sign");
  ASSERT_NE(asset, nullptr);
  // Holding a plain reference relies on the asset keeping its mesh alive after the returned
  // pointer is gone.
  const Mesh& mesh = *asset->mesh();
  ASSERT_EQ(mesh.submeshCount(), 3);
  EXPECT_EQ(mesh.triangleCount(0), 12 + 1);
  EXPECT_EQ(mesh.triangleCount(1), 0);
  EXPECT_EQ(mesh.triangleCount(2), 12);
  EXPECT_NEAR(mesh.bounds().max().y, 3.5f, 1e-5f);
  // Computed normal of the explicit triangle, and the mirrored box still faces outwards.
  const MeshData& d = mesh.data();
  // The explicit vertices come after those of the parts, so the last one belongs to that triangle.
  // It lies in the plane z = 0, and either sign of the normal is accepted.
  EXPECT_NEAR(std::fabs(d.normals[d.vertices.size() - 1].z), 1, 1e-5f);
  // A scale of -1 on one axis reverses the winding, so the builder has to swap corners back for
  // the faces to point outwards.
  const auto& mirrored = d.submeshes[2];
  Vector3 a = d.vertices[mirrored[0]], b = d.vertices[mirrored[1]], c = d.vertices[mirrored[2]];
  Vector3 face = Vector3::Cross(b - a, c - a);
  Vector3 outwards = (a + b + c) * (1.0f / 3) - Vector3{0, 3, 0};
  EXPECT_GT(Vector3::Dot(face, outwards), 0);
  EXPECT_EQ(asset->mesh().get(), &mesh) << "built once";
}

TEST(MeshAsset, BadTrianglesAndUnknownShapesAreReportedAndDrawNothing) {
  // In the first row two vertices allow only indices 0 and 1, so 2 is out of range. The others
  // have an incomplete triangle, one uv for three vertices, and an unknown shape.
  struct Case {
    const char* fields;
    const char* message;
  } cases[] = {
      {R"("_vertices": [[0,0,0],[1,0,0]], "_submeshes": [[0, 1, 2]])", "names vertex 2 of 2"},
      {R"("_vertices": [[0,0,0],[1,0,0],[0,1,0]], "_submeshes": [[0, 1]])", "is not a list of triangles"},
      {R"("_vertices": [[0,0,0],[1,0,0],[0,1,0]], "_uv": [[0,0]], "_submeshes": [[0,1,2]])", "_uv has 1"},
      {R"("_parts": [{"shape": {"kind": "pyramid"}}])", "unknown kind 'pyramid'"},
  };
  for (const Case& c : cases) {
    // A new world for each row starts the error count afresh, which the check for exactly one
    // error needs.
    testkit::WorldFixture fx;
    fx.content().Write("meshes/Bad.json",
                       std::string(R"({"kind": "asset", "type": "MeshAsset", "fields": {)") + c.fields + "}}");
    auto* asset = Resources::LoadAt<MeshAsset>("meshes/Bad");
    ASSERT_NE(asset, nullptr) << c.message;
    EXPECT_FALSE(asset->valid());
    ASSERT_EQ(fx.errorCount(), 1) << c.message;
    // Error lines begin with "E:", and rfind with position 0 matches only at the start of a line.
    std::string line;
    for (const auto& l : fx.logLines())
      if (l.rfind("E:", 0) == 0) line = l;
    EXPECT_NE(line.find("meshes/Bad"), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
    auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    r->SetMeshAsset(asset);
    EXPECT_EQ(r->mesh(), nullptr);
  }
}

TEST(MeshRenderer, AnUnknownShapeKindNamesTheObjectAndTheKind) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/S.json", R"({"kind": "scene", "objects": [{"name": "Street", "children": [
    {"name": "Lamp", "components": [{"type": "MeshRenderer", "fields": {"_shape": {"kind": "lamp"}}}]}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("S"));
  ASSERT_EQ(fx.errorCount(), 1);
  // One log line must hold both the object's path and the bad kind; finding them in separate lines
  // is not enough.
  bool named = false;
  for (const auto& l : fx.logLines())
    named |= l.find("Street/Lamp") != std::string::npos && l.find("'lamp'") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(FindObjectOfType<MeshRenderer>()->mesh(), nullptr);
}

}  // namespace
}  // namespace engine
