// Counts heap allocations made by this thread, the GL driver's own left out.
#include <engine/render/CameraProjection.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshPrimitives.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/Renderer.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/RenderSystem.h>
#include <gtest/gtest.h>

#include "testkit/AllocationCounter.h"
#include "testkit/OffscreenDevice.h"
#include "testkit/WorldFixture.h"

namespace engine::test {
namespace {

// Once headless, once on GL: without GL the second case is reported skipped, never passed.
class FrameAllocation : public testkit::BackendTest {};

// On GL, Mesa's software rasteriser allocates inside draw calls: what is ours is counted, the
// driver's own allocations are not.
static bool DriverSetApart(engine::RenderBackend backend) {
  // The null backend has no driver to set apart, so the counter is not even asked. Where this
  // returns false the tests skip, since a count mixed with driver allocations would prove nothing.
  return backend == engine::RenderBackend::Null || testkit::AllocationCounter::IgnoreGraphicsDriver();
}

TEST_P(FrameAllocation, SteadyStateFramesDoNotTouchTheHeap) {
  if (!DriverSetApart(GetParam())) GTEST_SKIP() << "this build cannot tell the GL driver's allocations from ours";
  Renderer renderer(*device);
  QuadBatch quads(*device);
  Mesh box(MeshPrimitives::Box({1, 1, 1}));
  Mesh ball(MeshPrimitives::Sphere(0.5f, 8, 6));
  // One material in three is transparent, so both kinds are submitted in every frame.
  Material mats[3];
  mats[2].transparent = true;
  CameraProjection cam =
      CameraProjection::Perspective({0, 5, -20}, Quaternion::Euler(15, 0, 0), 60.0f, {180, 320}, 0.3f, 200.0f);
  RenderEnvironment env;
  env.sky = SkyMode::Gradient;
  // Warm-up and measured frames share this lambda, because only an identical load shows that
  // storage already grown is enough.
  auto frame = [&] {
    renderer.BeginFrame(cam.view(), cam.projection(), env);
    // Taking the mesh by i % 2 and the material by i % 3 interleaves all six pairs, so
    // neighbouring submissions never match. The grid is 50 wide and 60 deep.
    for (int i = 0; i < 3000; ++i)
      renderer.Submit(i % 2 ? box : ball, 0, mats[i % 3],
                      Matrix4x4::TRS({float(i % 50), 0, float(i / 50)}, Quaternion::identity(), Vector3::one()));
    renderer.EndFrame();
    quads.BeginWorld(cam.view(), cam.projection());
    for (int i = 0; i < 500; ++i) quads.DrawBillboard(nullptr, {float(i % 20), 2, float(i / 20)}, {1, 1}, 0, {0, 0, 1, 1}, Color::white());
    quads.End();
  };
  // The first frames may allocate while buffers grow to their working size; the counter is
  // therefore created only after them.
  for (int i = 0; i < 3; ++i) frame();
  testkit::AllocationCounter allocations;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(allocations.Count(), 0);
}

TEST_P(FrameAllocation, TheRenderSystemDrawsAMovingSceneWithoutTouchingTheHeap) {
  if (!DriverSetApart(GetParam())) GTEST_SKIP() << "this build cannot tell the GL driver's allocations from ours";
  // Being local, the world is torn down when the test body ends, while the fixture's device still
  // exists.
  testkit::WorldFixture fx;
  // The render system gets a plain pointer; the fixture remains the owner of the device.
  RenderSystem::Get().AttachDevice(device.get());
  GameObject* cam = GameObject::Create("Cam");
  cam->transform()->SetPosition({0, 5, -20});
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
  GameObject::Create("Style")->AddComponent<RenderSettings>();
  std::vector<Transform*> movers;
  // Props stand 30 to a row in ten rows, alternating two shapes and cycling three colours.
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("Prop");
    go->transform()->SetPosition({float(i % 30) - 15, 0, float(i / 30) * 3});
    auto* r = go->AddComponent<MeshRenderer>();
    MeshShape shape;
    shape.kind = i % 2 ? PrimitiveKind::Box : PrimitiveKind::Sphere;
    r->SetShape(shape);
    MaterialDesc look;
    look.color = {float(i % 3) / 3, 0.5f, 0.5f, 1};
    r->SetMaterials({look});
    movers.push_back(go->transform());
  }
  // These ticks are the warm-up for the scene, as the unmeasured frames are in the test above.
  fx.Tick(3);
  long long allocations = 0;
  for (int f = 0; f < 5; ++f) {
    for (Transform* t : movers) t->Translate({0, 0.01f, 0});
    // A new counter per frame, made after the moves, limits the count to Render itself; whatever
    // Translate allocates is left out.
    testkit::AllocationCounter render;
    RenderSystem::Get().Render();
    allocations += render.Count();
  }
  EXPECT_EQ(allocations, 0);
  // The 300 props form six pairs of shape and colour, so splitting by colour would give 6 batches
  // instead of 2.
  EXPECT_EQ(RenderSystem::Get().stats().batches, 2) << "one per shape: the three colours go with the instances";
}

// Every TEST_P above runs once per listed backend, and BackendName supplies the suffix that tells
// the runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, FrameAllocation, ::testing::Values(RenderBackend::Null, RenderBackend::Offscreen),
                         testkit::BackendName);

}  // namespace
}  // namespace engine::test
