/*
 * Drives particle effects through simulated frames without rendering and checks what they emit,
 * where particles go and how long they live. Most tests build an effect with Make, advance the
 * clock with Tick or RunFor, then read the particle list, so the expected counts follow from the
 * burst times, rates and lifetimes they set. Timed emission waits for the next frame, which leaves
 * room to place or turn the emitter after Make. The curve functions are called directly, and the
 * last test takes its settings from scene text.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <gtest/gtest.h>

#include <functional>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

struct ParticleTest : ::testing::Test {
  testkit::WorldFixture fx;

  // A still, long-lived, non-emitting effect that `configure` then shapes; enabled (and so
  // playing) once configured.
  ParticleSystem* Make(const std::function<void(ParticleSettings&)>& configure, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Fx", parent);
    // Held inactive so that enabling at the end starts the effect with the caller's settings,
    // playOnAwake among them.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ParticleSettings& s = ps->settings();
    s.rateOverTime = 0;
    s.startSpeed = 0;
    s.startLifetime = 10;
    s.shape.type = ParticleShapeType::None;
    configure(s);
    go->SetActive(true);
    return ps;
  }
};

// A burst is written as time, count, cycles and interval: {0.5, 10, 3, 0.1} gives 10 particles at
// 0.5, 0.6 and 0.7 s. With a 10 s lifetime nothing dies, so the counts are totals: 30, then 30 +
// 10, then 40 + 20.
TEST_F(ParticleTest, BurstsEmitTheirCountsAtTheirTimes) {
  ParticleSystem* ps = Make([](ParticleSettings& s) {
    s.looping = false;
    s.duration = 2;
    s.bursts = {{0.0f, 30, 1, 0.0f}, {0.5f, 10, 3, 0.1f}};
  });
  fx.Tick(1, 0.05f);
  EXPECT_EQ(ps->particleCount(), 30) << "a burst at 0 fires in the frame the effect starts";
  fx.RunFor(0.5f, 0.05f);  // 0.55 s in
  EXPECT_EQ(ps->particleCount(), 40);
  fx.RunFor(0.25f, 0.05f);  // 0.8 s: the later cycles at 0.6 and 0.7 have fired
  EXPECT_EQ(ps->particleCount(), 60);
}

// No case gives a whole number of particles per frame, so the remainder has to carry over: 10 per
// second at 1/60 s is 0.17 a frame and would emit nothing if it were dropped. The tolerance of one
// covers the remainder left at the end.
TEST_F(ParticleTest, RateOverTimeEmitsThatManyPerSecond) {
  struct Case {
    float rate, dt;
  } cases[] = {{10, 1 / 60.0f}, {37.5f, 1 / 30.0f}, {100, 1 / 60.0f}, {3, 0.25f}};
  for (auto c : cases) {
    ParticleSystem* ps = Make([&](ParticleSettings& s) { s.rateOverTime = c.rate; });
    fx.RunFor(1.0f, c.dt);
    EXPECT_NEAR(ps->particleCount(), c.rate, 1.0) << "rate " << c.rate << " at dt " << c.dt;
    Destroy(ps->gameObject());
  }
}

TEST_F(ParticleTest, ParticlesDieAtTheirLifetimeAndTheEffectFinishes) {
  ParticleSystem* ps = Make([](ParticleSettings& s) {
    s.looping = false;
    s.duration = 0.1f;
    s.startLifetime = {0.5f, 1.0f};
    s.bursts = {{0.0f, 20, 1, 0.0f}};
  });
  // At 0.45 s even the shortest lifetime of 0.5 s has not run out, while the 0.1 s of emission
  // has; at 1.05 s the longest, 1 s, is over too.
  fx.RunFor(0.45f, 0.05f);
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "playing until the last particle is gone";
  fx.RunFor(0.6f, 0.05f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityPullsDownInTheWorldWhateverTheEmittersTurn) {
  for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
    ParticleSystem* ps = Make([&](ParticleSettings& s) {
      s.simulationSpace = space;
      s.gravityModifier = 1;
      s.bursts = {{0.0f, 1, 1, 0.0f}};
    });
    // Turned before the first frame, so the particle is born under the flipped emitter. In local
    // space gravity must be turned into the emitter's frame, or the particle would rise;
    // WorldPosition makes both spaces comparable.
    ps->transform()->SetEulerAngles({0, 0, 180});  // upside down
    fx.Tick(1, 0.01f);
    fx.RunFor(1.0f, 0.01f);
    Vector3 p = ps->WorldPosition(ps->particles().at(0));
    // Falling for a second: g/2 metres, give or take the integration step.
    EXPECT_NEAR(p.y, -9.81f / 2, 0.1f) << static_cast<int>(space);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    Destroy(ps->gameObject());
  }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  struct Case {
    ParticleSpace space;
    Vector3 expected;
  } cases[] = {{ParticleSpace::World, {0, 0, 5}}, {ParticleSpace::Local, {10, 0, 5}}};
  for (auto c : cases) {
    ParticleSystem* ps = Make([&](ParticleSettings& s) {
      s.simulationSpace = c.space;
      s.bursts = {{0.0f, 5, 1, 0.0f}};
    });
    // The burst is born here in the next frame, before the emitter moves 10 m along x. World
    // particles keep (0, 0, 5); local ones are carried to (10, 0, 5).
    ps->transform()->SetPosition({0, 0, 5});
    fx.Tick();
    ps->transform()->SetPosition({10, 0, 5});
    fx.Tick();
    ASSERT_EQ(ps->particleCount(), 5);
    for (const Particle& p : ps->particles())
      EXPECT_LT((ps->WorldPosition(p) - c.expected).magnitude(), 1e-4f) << static_cast<int>(c.space);
    Destroy(ps->gameObject());
  }
}

// Bursts at 0, 1 and 2 s fall within the 2.5 s run, giving 3 x 5 = 15. The capped effect asks for
// about 500 particles in half a second and holds 50.
TEST_F(ParticleTest, LoopingRepeatsBurstsEveryCycleAndMaxParticlesCaps) {
  ParticleSystem* ps = Make([](ParticleSettings& s) {
    s.duration = 1;
    s.bursts = {{0.0f, 5, 1, 0.0f}};
  });
  fx.RunFor(2.5f, 0.05f);
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_TRUE(ps->isEmitting());

  ParticleSystem* capped = Make([](ParticleSettings& s) {
    s.rateOverTime = 1000;
    s.maxParticles = 50;
  });
  fx.RunFor(0.5f);
  EXPECT_EQ(capped->particleCount(), 50);
}

TEST_F(ParticleTest, StopPauseClearAndPlayAgain) {
  ParticleSystem* ps = Make([](ParticleSettings& s) { s.rateOverTime = 20; });
  fx.RunFor(1.0f);
  int n = ps->particleCount();
  ps->Stop();
  fx.RunFor(0.5f);
  EXPECT_EQ(ps->particleCount(), n) << "stopping ends emission only";
  EXPECT_TRUE(ps->isAlive());

  // Play and Pause follow each other with no frame between, so the age read next is the one the
  // pause must keep.
  ps->Play();
  ps->Pause();
  float age = ps->particles()[0].age;
  fx.RunFor(0.5f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particles()[0].age, age) << "paused particles do not age";
  ps->Play();  // resumes
  fx.RunFor(0.5f);
  EXPECT_GT(ps->particleCount(), n);

  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  fx.Tick();
  EXPECT_FALSE(ps->isPlaying());
  // Emit adds its particles within the call, without waiting for a frame.
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3) << "Emit works on a stopped effect";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

// Nothing plays on awake, so the states seen here come from the calls. Play() and Stop(true, ...)
// go down the chain to the grandchild; Play(false) starts the child alone.
TEST_F(ParticleTest, PlayAndStopReachChildEffects) {
  ParticleSystem* root = Make([](ParticleSettings& s) { s.playOnAwake = false; });
  ParticleSystem* child = Make([](ParticleSettings& s) { s.playOnAwake = false; }, root->transform());
  ParticleSystem* grandchild = Make([](ParticleSettings& s) { s.playOnAwake = false; }, child->transform());
  EXPECT_FALSE(grandchild->isPlaying());
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(grandchild->isEmitting());
  child->Play(false);
  EXPECT_TRUE(child->isEmitting());
  EXPECT_FALSE(grandchild->isEmitting());
}

TEST_F(ParticleTest, StopActionRunsOnceTheEffectHasFinished) {
  struct Case {
    ParticleStopAction action;
    bool active, alive;
  } cases[] = {{ParticleStopAction::None, true, true},
               {ParticleStopAction::Disable, false, true},
               {ParticleStopAction::Destroy, false, false}};
  for (auto c : cases) {
    ParticleSystem* ps = Make([&](ParticleSettings& s) {
      s.looping = false;
      s.duration = 0.2f;
      s.startLifetime = 0.3f;
      s.stopAction = c.action;
      s.bursts = {{0.1f, 3, 1, 0.0f}};
    });
    // The Ref turns false once its object is destroyed, so it can be asked after the Destroy
    // action, when ps must no longer be used.
    Ref<GameObject> go(ps->gameObject());
    fx.RunFor(0.35f, 0.05f);
    ASSERT_TRUE(go) << "not before the last particle has died";
    EXPECT_TRUE(go->activeSelf());
    fx.RunFor(0.2f, 0.05f);
    EXPECT_EQ(static_cast<bool>(go), c.alive) << static_cast<int>(c.action);
    if (go) {
      EXPECT_EQ(go->activeSelf(), c.active) << static_cast<int>(c.action);
      Destroy(go.get());
    }
  }
}

// Curves multiply the start values. At birth, age 0, the size is 2 x 1; half a second into a
// one-second life it is 2 x 0.5 = 1, alpha is 1 x 0.5, and green stays at 0.5 x 1.
TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps = Make([](ParticleSettings& s) {
    s.startLifetime = 1;
    s.startSize = 2;
    s.startColor = Color{1, 0.5f, 0, 1};
    s.sizeOverLifetime = {{0, 1}, {1, 0}};
    s.colorOverLifetime = {{0, Color::white()}, {1, Color{1, 1, 1, 0}}};
    s.bursts = {{0.0f, 1, 1, 0.0f}};
  });
  fx.Tick(1, 0.05f);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 2.0f);
  fx.RunFor(0.5f, 0.05f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.size, 1.0f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
}

// Between keys the value is linear: 0.375 lies halfway from 0.25 to 0.5, so 2 and 4 give 3.
// Outside the keys the nearest end holds. An empty curve gives 1 and an empty gradient white,
// which leave a multiplied start value unchanged.
TEST(ParticleCurves, EvaluateBetweenAndBeyondTheirKeys) {
  std::vector<CurveKey> curve = {{0.25f, 2}, {0.5f, 4}, {1, 0}};
  struct Case {
    float t, expected;
  } cases[] = {{0, 2}, {0.25f, 2}, {0.375f, 3}, {0.75f, 2}, {1, 0}, {2, 0}};
  for (auto c : cases) EXPECT_FLOAT_EQ(EvaluateCurve(curve, c.t), c.expected) << c.t;
  EXPECT_FLOAT_EQ(EvaluateCurve({}, 0.3f), 1.0f);
  EXPECT_EQ(EvaluateGradient({}, 0.3f), Color::white());
  Color mid = EvaluateGradient({{0, Color::black()}, {1, Color::white()}}, 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticlesWhereTheySay) {
  struct Case {
    const char* name;
    // The second value is the radius, the third the cone's angle in degrees, and the fifth is 0
    // for births on the surface or rim and 1 for births throughout the volume.
    ParticleShape shape;
    std::function<bool(Vector3 position, Vector3 direction)> holds;
  } cases[] = {
      {"sphere surface", {ParticleShapeType::Sphere, 2.0f, 0, {}, 0.0f, 0},
       [](Vector3 p, Vector3 d) { return std::fabs(p.magnitude() - 2) < 1e-3f && (p.normalized() - d).magnitude() < 1e-3f; }},
      {"sphere volume", {ParticleShapeType::Sphere, 2.0f, 0, {}, 1.0f, 0},
       [](Vector3 p, Vector3) { return p.magnitude() <= 2.0001f; }},
      {"hemisphere faces +Z", {ParticleShapeType::Hemisphere, 1.0f, 0, {}, 1.0f, 0},
       [](Vector3 p, Vector3 d) { return d.z >= 0 && p.z >= 0; }},
      {"point cone within its angle", {ParticleShapeType::Cone, 0.0f, 30, {}, 1.0f, 0},
       [](Vector3 p, Vector3 d) { return p.magnitude() < 1e-5f && Vector3::Angle(d, Vector3::forward()) <= 30.01f; }},
      {"cone rim leans out at the full angle", {ParticleShapeType::Cone, 1.0f, 20, {}, 0.0f, 0},
       [](Vector3 p, Vector3 d) {
         // The angle alone would accept a particle leaning inwards; the dot product of its
         // sideways direction with its rim position must be positive for it to lean out.
         return std::fabs(p.magnitude() - 1) < 1e-3f && std::fabs(Vector3::Angle(d, Vector3::forward()) - 20) < 0.05f &&
                Vector3::Dot(Vector3{d.x, d.y, 0}, p) > 0;
       }},
      {"box", {ParticleShapeType::Box, 1.0f, 0, {2, 4, 6}, 1.0f, 0},
       [](Vector3 p, Vector3 d) {
         return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3 && d == Vector3::forward();
       }},
  };
  for (const auto& c : cases) {
    ParticleSystem* ps = Make([&](ParticleSettings& s) {
      s.shape = c.shape;
      // Make leaves the speed at 0, and a zero velocity has no direction to check.
      s.startSpeed = 1;
      s.bursts = {{0.0f, 200, 1, 0.0f}};
    });
    fx.Tick(1, 0.001f);  // the particles just born have not moved: birth place = position
    int bad = 0;
    for (const Particle& p : ps->particles()) bad += !c.holds(p.position, p.velocity.normalized());
    EXPECT_EQ(bad, 0) << c.name;
    Destroy(ps->gameObject());
  }
}

TEST_F(ParticleTest, AFixedSeedRepeatsAndEffectsLeaveTheGameRandomAlone) {
  auto make = [&] {
    return Make([](ParticleSettings& s) {
      s.randomSeed = 77;
      s.startSize = {0.1f, 3.0f};
      s.shape.type = ParticleShapeType::Sphere;
      s.rateOverTime = 50;
    });
  };
  // The first value after seed 5 is noted and the seed set again; that value must still come first
  // after both effects have emitted, as one draw by them would shift it.
  Random::InitState(5);
  float expected = Random::value();
  Random::InitState(5);
  ParticleSystem* a = make();
  ParticleSystem* b = make();
  fx.RunFor(0.5f);
  EXPECT_EQ(Random::value(), expected) << "emitting drew from the game's random source";
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(a->particles()[i].startSize, b->particles()[i].startSize);
  }
}

TEST(ParticleScene, SettingsLoadFromAScene) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Fx.json", R"({"kind": "scene", "objects": [{"name": "Smash", "components": [
    {"type": "ParticleSystem", "fields": {"_looping": false, "_duration": 0.5, "_stopAction": 2,
      "_startLifetime": {"min": 0.2, "max": 0.4}, "_startColor": {"min": [1, 0, 0, 1], "max": [1, 1, 0, 1]},
      "_simulationSpace": 1, "_rateOverTime": 0, "_bursts": [{"time": 0, "count": 12}],
      "_shape": {"type": 1, "radius": 0.5}, "_sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
      "_blend": 1}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Fx"));
  auto* ps = fx.world().FindObjectOfType<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  const ParticleSettings& s = ps->settings();
  // Scenes store these enums as numbers, 2 for Destroy and 1 for World, Sphere and Additive, so
  // reordering an enum would change what saved scenes mean.
  EXPECT_EQ(s.stopAction, ParticleStopAction::Destroy);
  EXPECT_EQ(s.simulationSpace, ParticleSpace::World);
  EXPECT_EQ(s.shape.type, ParticleShapeType::Sphere);
  EXPECT_FLOAT_EQ(s.startLifetime.max, 0.4f);
  EXPECT_EQ(s.bursts.size(), 1u);
  EXPECT_EQ(s.blend, ParticleBlend::Additive);
  fx.Tick();
  EXPECT_EQ(ps->particleCount(), 12);
  Ref<ParticleSystem> ref(ps);
  // The burst at 0 is gone by 0.4 s and the duration ends at 0.5 s, so the Destroy action falls
  // within this second.
  fx.RunFor(1.0f);
  EXPECT_FALSE(ref) << "a one-off effect removes itself";
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
