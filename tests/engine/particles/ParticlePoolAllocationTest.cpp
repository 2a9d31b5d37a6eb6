/*
 * Runs one busy particle effect past its warm-up, then counts heap allocations over 300 frames of
 * simulating, emitting, restarting and drawing, and expects none.
 */
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <gtest/gtest.h>


#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

TEST(ParticlePool, EmittingSimulatingAndDrawingAllocateNothingOnceWarm) {
  testkit::WorldFixture fx;
  GameObject* go = GameObject::Create("Fx");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ParticleSettings& s = ps->settings();
  s.rateOverTime = 600;
  s.startLifetime = {0.05f, 0.2f};
  s.maxParticles = 150;
  s.duration = 0.5f;
  s.gravityModifier = 1;
  s.sizeOverLifetime = {{0, 1}, {1, 0}};
  s.colorOverLifetime = {{0, Color::white()}, {1, Color::clear()}};
  s.bursts = {{0.0f, 40, 3, 0.05f}};
  s.shape.type = ParticleShapeType::Sphere;
  go->SetActive(true);
  fx.RunFor(0.3f);  // the pool reaches its full size

  auto device = RenderDevice::Create({RenderBackend::Null, 180, 320, "t", false});
  QuadBatch batch(*device);
  CameraProjection cam = CameraProjection::Perspective({0, 0, -10}, Quaternion::identity(), 60, {180, 320}, 0.3f, 100);
  ParticleWorld& world = ParticleWorld::Get();
  // Drawn once before the counter exists, so storage the first draw has to set up is not held
  // against the loop.
  world.Draw(batch, cam.view(), cam.projection());

  testkit::AllocationCounter allocations;
  for (int frame = 0; frame < 300; ++frame) {
    world.Simulate();
    if (frame % 50 == 0) ps->Emit(30);
    // Restarts the effect at frames 0, 90, 180 and 270, so that starting over is measured along
    // with steady running.
    if (frame % 90 == 0) {
      ps->Stop();
      ps->Play();
    }
    world.Draw(batch, cam.view(), cam.projection());
  }
  EXPECT_EQ(allocations.Count(), 0);
  // Without this, the zero above could come from an effect that had died out and drew nothing.
  EXPECT_GT(world.drawnLastFrame(), 0);
  EXPECT_LE(ps->particleCount(), 150);
}

}  // namespace
