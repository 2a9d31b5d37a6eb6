// The road's mesh collider follows the built road. (A file of its own: the physics and
// render headers both declare an engine::MeshShape and cannot share a translation unit.)
#include "RoadTestKit.h"

#include <engine/path/RoadMeshCreator.h>
#include <engine/physics/MeshCollider.h>
#include <game/road/PartOfRoad.h>

using namespace roadtest;

TEST(RoadModel, TheRoadsColliderTakesTheBuiltMeshAndEveryRebuild) {
  testkit::WorldFixture fx;
  PartSpec part{"A", {0, 0, 0}, {0, 0, 10}, 0, true, false};
  std::string road = RoadObject({part}, "A", {0, 0, 10});
  road.replace(road.find(R"({"type":"PartOfRoad")"), 0, R"({"type":"MeshCollider"},{"type":"RoadColliderSetup"},)");
  LoadScene(fx, road);
  auto* mesh = Get<engine::RoadMeshCreator>(fx, "Road/A");
  auto* collider = Get<engine::MeshCollider>(fx, "Road/A");
  fx.Tick();
  ASSERT_GT(mesh->mesh().vertices.size(), 0u);
  EXPECT_EQ(collider->sharedMesh().vertices.size(), mesh->mesh().vertices.size());

  mesh->SetRoadWidth(8);
  Get<game::PartOfRoad>(fx, "Road/A")->SetupMaterial({}, {});
  EXPECT_EQ(collider->sharedMesh().vertices, mesh->mesh().vertices) << "the wider road";
}
