/*
 * Checks how a singleton component is created on demand, replaced by a newer instance and
 * forgotten after a restart. ProbeSingleton counts its Init calls, which separates an instance
 * made by asking for it, initialised at once, from one added to an object, which is left for
 * others to initialise. Every test sets up its own world first and ticks it where a pending
 * destruction has to take effect.
 */
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/SingletonBehaviour.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace {

using NerrinPlugin::Launcher::IInitializable;
using NerrinPlugin::Launcher::SingletonBehaviour;

class ProbeSingleton : public SingletonBehaviour<ProbeSingleton>, public IInitializable {
  ENGINE_TYPE(ProbeSingleton)

 public:
  int Priority() const override { return 0; }
  void Init() override { ++inits; }
  int inits = 0;
};

TEST(SingletonBehaviour, AskingBeforeAnyExistsMakesOneBareInitialisedInstance) {
  testkit::WorldFixture fx;
  // Existing only looks and does not create, so this check leaves the state untouched for the call
  // to Instance below.
  ASSERT_EQ(ProbeSingleton::Existing(), nullptr);
  ProbeSingleton* bare = ProbeSingleton::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->name(), "ProbeSingleton");
  EXPECT_EQ(bare->inits, 1);
  EXPECT_EQ(ProbeSingleton::Instance(), bare);
  EXPECT_EQ(bare->inits, 1);
}

TEST(SingletonBehaviour, TheNewestInstanceWinsAndTheOlderObjectGoesAtTheEndOfTheFrame) {
  testkit::WorldFixture fx;
  ProbeSingleton* bare = ProbeSingleton::Instance();
  // Held through a Ref because it is tested again after the object has been destroyed.
  engine::Ref<engine::GameObject> bareObject(bare->gameObject());

  auto* module = engine::GameObject::Create("Module");
  auto* configured = module->AddComponent<ProbeSingleton>();
  EXPECT_EQ(ProbeSingleton::Instance(), configured);
  EXPECT_FALSE(bare->isActiveAndEnabled()) << "the older one must stop answering at once";
  EXPECT_TRUE(bareObject) << "destroying waits for the end of the frame";

  fx.Tick();
  EXPECT_FALSE(bareObject);
  EXPECT_EQ(ProbeSingleton::Instance(), configured);
  EXPECT_EQ(configured->inits, 0) << "a configured instance is initialised by the scene constructor";
}

TEST(SingletonBehaviour, ANewerInstanceInsideTheOlderOnesObjectSurvives) {
  testkit::WorldFixture fx;
  auto* outer = engine::GameObject::Create("Outer");
  engine::Ref<ProbeSingleton> older(outer->AddComponent<ProbeSingleton>());
  // Inner is a child of Outer, so destroying Outer as a whole would take the newer instance with
  // it.
  auto* inner = engine::GameObject::Create("Inner", outer->transform());
  engine::Ref<ProbeSingleton> newer(inner->AddComponent<ProbeSingleton>());

  fx.Tick();
  EXPECT_FALSE(older);
  ASSERT_TRUE(newer);
  EXPECT_EQ(ProbeSingleton::Instance(), newer.get());
}

TEST(SingletonBehaviour, ARestartForgetsTheInstanceOfTheEndedWorld) {
  testkit::WorldFixture fx;
  ProbeSingleton::Instance();
  // The instance is remembered outside the world, so without forgetting it here Existing would
  // hand out a component of the ended world.
  fx.Restart();
  EXPECT_EQ(ProbeSingleton::Existing(), nullptr);
  EXPECT_NE(ProbeSingleton::Instance(), nullptr);
}

}  // namespace
