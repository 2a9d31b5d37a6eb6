/*
 * Drives transform tweens through the frame loop of a test world instead of a private manager, so
 * the tween phase, the global time scale and object destruction all take part. Each test sets up
 * the fixture first, creates its objects, starts tweens on their transforms and then ticks frames
 * before reading the result.
 */
#include "testkit/WorldFixture.h"

#include <engine/core/Time.h>
#include <engine/tween/TransformTweens.h>
#include <gtest/gtest.h>

using namespace engine;
namespace TT = engine::TransformTweens;

TEST(TransformTweens, RunInTheWorldsTweenPhaseAndFollowTheTimeScale) {
  testkit::WorldFixture fx;
  Transform* t = GameObject::Create("Mover")->transform();
  TT::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // Thirty frames make half a second, so x is near 5. One frame moves it by 10 / 60, about 0.17,
  // and the tolerance allows for being one frame off.
  fx.Tick(30, 1.0f / 60.0f);
  EXPECT_NEAR(t->position().x, 5.0f, 0.2f);
  Time::SetTimeScale(0);
  fx.Tick(60, 1.0f / 60.0f);
  EXPECT_NEAR(t->position().x, 5.0f, 0.2f) << "frozen while the time scale is 0";
  Time::SetTimeScale(1);
  // Half a second is left and 40 frames give 0.67, so the tween is surely over and the end can be
  // compared exactly.
  fx.Tick(40, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(t->position().x, 10.0f);
}

TEST(TransformTweens, ATweenOfADestroyedObjectDiesSilently) {
  testkit::WorldFixture fx;
  GameObject* go = GameObject::Create("Doomed");
  bool completed = false;
  TT::Scale(go->transform(), 3.0f, 1.0f).OnComplete([&] { completed = true; });
  fx.Tick(10);
  Destroy(go);
  // Ticks on well after the object is gone, so that a late write or callback would show up as an
  // error or a completion.
  fx.Tick(120);
  EXPECT_FALSE(completed);
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(TransformTweens, KillByTransformWithAndWithoutCompleting) {
  testkit::WorldFixture fx;
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  TT::LocalMoveAxis(a, TT::Axis::Y, 4.0f, 1.0f);
  TT::LocalMoveAxis(b, TT::Axis::Y, 4.0f, 1.0f);
  // Only a few frames, so both tweens are still under way when they are killed.
  fx.Tick(6);
  EXPECT_EQ(TT::Kill(a, false), 1);
  EXPECT_EQ(TT::Kill(b, true), 1);
  fx.Tick();
  EXPECT_LT(a->localPosition().y, 4.0f);
  EXPECT_FLOAT_EQ(b->localPosition().y, 4.0f);
}
