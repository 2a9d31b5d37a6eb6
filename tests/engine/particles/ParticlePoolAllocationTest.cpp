// Counts heap allocations made by this thread while a flag is up, by replacing the global
// operator new for this test binary.
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "testkit/WorldFixture.h"

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
void* Allocate(std::size_t size) {
  if (t_counting) ++t_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form together, so each delete matches its new; the aligned forms stay the library's.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
  world.Draw(batch, cam.view(), cam.projection());

  t_allocations = 0;
  t_counting = true;
  for (int frame = 0; frame < 300; ++frame) {
    world.Simulate();
    if (frame % 50 == 0) ps->Emit(30);
    if (frame % 90 == 0) {
      ps->Stop();
      ps->Play();
    }
    world.Draw(batch, cam.view(), cam.projection());
  }
  t_counting = false;
  EXPECT_EQ(t_allocations, 0);
  EXPECT_GT(world.drawnLastFrame(), 0);
  EXPECT_LE(ps->particleCount(), 150);
}

}  // namespace
