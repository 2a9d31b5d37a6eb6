// 2,400 small debris boxes falling on 300 static boxes, stepped at 0.02 s: once through
// PhysicsWorld (with and without contact reports) and once through raw Bullet set up the
// same way, so the figures show what our layer costs on top of Bullet. Every run steps the
// same 250 steps (5 s) from the same start, so the runs are comparable step for step.
#include <engine/physics/PhysicsWorld.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "DebrisScene.h"

using namespace engine;
using namespace debris_scene;

namespace {

constexpr int kSteps = 250;

double gRawMsPerStep = 0;

template <class StepFn>
double TimeSteps(benchmark::State& state, StepFn step) {
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  return total / double(state.iterations());
}

// The same world settings PhysicsWorld uses, and the same per-body values it derives from
// its defaults (friction 0.6, angular drag 0.05 at 0.02 s, sleep thresholds 0.2 / 0.3).
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape platformShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape debrisShape{btVector3(kDebrisSize / 2, kDebrisSize / 2, kDebrisSize / 2)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const float angularDamping = 1.0f - std::pow(1.0f + 0.05f * kDt, -1.0f / kDt);
    for (const Placement& p : Platforms()) Add(platformShape, 0, p, 0);
    for (const Placement& p : Debris()) Add(debrisShape, 1, p, angularDamping);
  }
  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void Add(btCollisionShape& shape, float mass, const Placement& p, float angularDamping) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                                             btVector3(p.position.x, p.position.y, p.position.z));
    info.m_friction = 0.6f;
    info.m_angularDamping = angularDamping;
    info.m_linearSleepingThreshold = 0.2f;
    info.m_angularSleepingThreshold = 0.3f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  }
};

struct CountingListener : ContactListener {
  long reports = 0;
  long points = 0;
  void OnCollisionEnter(const ContactReport& c) override { Count(c); }
  void OnCollisionStay(const ContactReport& c) override { Count(c); }
  void OnCollisionExit(const ContactReport&) override { ++reports; }
  void Count(const ContactReport& c) {
    ++reports;
    for (int i = 0; i < c.contactCount(); ++i) points += c.GetContact(i).separation < 0 ? 1 : 0;
  }
};

struct OurScene {
  PhysicsWorld world;
  CountingListener listener;

  explicit OurScene(bool debrisReports) {
    world.SetContactListener(&listener);
    Build(world, debrisReports);
  }
};

void RawBullet(benchmark::State& state) {
  RawScene scene;
  gRawMsPerStep = TimeSteps(state, [&] { scene.world.stepSimulation(kDt, 0, kDt); });
  state.counters["ms_per_step"] = gRawMsPerStep;
}

void PhysicsWorldWithReports(benchmark::State& state) {
  OurScene scene(state.range(0) != 0);
  double ms = TimeSteps(state, [&] { scene.world.Step(kDt); });
  state.counters["ms_per_step"] = ms;
  if (gRawMsPerStep > 0) state.counters["ratio_to_raw"] = ms / gRawMsPerStep;
  state.counters["reports_per_step"] = double(scene.listener.reports) / double(state.iterations());
}

}  // namespace

BENCHMARK(RawBullet)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsWorldWithReports)->Arg(1)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsWorldWithReports)->Arg(0)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(RawBullet)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
