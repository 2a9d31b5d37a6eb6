// Level1's road as the bot plays it through the input injector: the props in its lanes are
// smashed (never one that needs a later stage than the monster's), their pieces fly and
// are gone by the road's end, the bursts and the sound play, and the size grows by every
// smash as well as by the pick-ups.
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>
#include <game/monster/Reincarnator.h>
#include <game/monster/Size.h>
#include <game/world/DemolishableBody.h>
#include <game/world/Explodeable.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "E2eKit.h"

namespace {

TEST(SmashRun, TheBotsRunThroughLevel1SmashesPropsAndGrowsFromEverySmash) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 2));
  game::Reincarnator* reincarnator = run.level().reincarnator();
  game::Size* size = reincarnator->GetComponent<game::Size>();
  const float startSize = size->Value();

  std::vector<game::Explodeable*> props = fx.world().FindObjectsOfType<game::Explodeable>();
  ASSERT_GE(props.size(), 20u);
  int smashed = 0, tooEarly = 0;
  float fromSmashes = 0;
  std::vector<engine::Connection> connections;
  for (game::Explodeable* p : props)
    connections.push_back(p->Exploded.Connect([&](game::Explodeable* e) {
      ++smashed;
      fromSmashes += e->AddingSize();
      if (reincarnator->CurrentStage() < e->MinStageForExplode()) ++tooEarly;
    }));
  std::vector<game::DemolishableBody*> runTime = fx.world().FindObjectsOfType<game::DemolishableBody>();
  ASSERT_FALSE(runTime.empty());

  // Mid-run: pieces in the air, a burst and a smash sound playing.
  bool piecesFlying = false, burst = false, sound = false;
  ASSERT_TRUE(e2e::StepUntil(
      run,
      [&] {
        for (game::Explodeable* p : props)
          for (const auto& piece : p->children())
            piecesFlying |= piece && piece->gameObject()->activeInHierarchy() && piece->velocity().magnitude() > 0.5f;
        for (engine::GameObject* root : fx.world().activeScene()->roots()) {
          if (root->name() == "SmashBurst(Clone)")
            burst |= root->GetComponent<engine::ParticleSystem>()->particleCount() > 0;
          if (root->name() == "SmashSound(Clone)") sound |= root->GetComponent<engine::AudioSource>()->isPlaying();
        }
        return run.level().roadEnded();
      },
      60));
  run.Run(static_cast<int>(2 / e2e::Dt) + run.frame());  // the last fades and reincarnation

  const game::LevelReport r = run.level().Report();
  EXPECT_GT(smashed, 5) << "of " << props.size();
  EXPECT_LT(smashed, static_cast<int>(props.size())) << "the big buildings at the edges stand";
  EXPECT_EQ(tooEarly, 0) << "no prop went off before the monster reached its stage";
  EXPECT_TRUE(piecesFlying);
  EXPECT_TRUE(burst);
  EXPECT_TRUE(sound);
  EXPECT_TRUE(std::any_of(runTime.begin(), runTime.end(), [](auto* b) { return b->demolished(); }))
      << "the kiosk broke into its run-time pieces";
  EXPECT_NEAR(r.finalSize, std::min(3.0f, startSize + 0.1f * static_cast<float>(r.pickupsCollected) + fromSmashes),
              1e-3f);
  EXPECT_GT(fromSmashes, 0.2f);

  // Every piece has faded out of the world: only the standing props' pieces rest, parked.
  for (game::Explodeable* p : props) {
    if (!p->isExploded()) continue;
    for (const auto& piece : p->children()) EXPECT_FALSE(piece->gameObject()->activeSelf());
  }
  for (game::DemolishableBody* b : runTime) EXPECT_EQ(b->pieceCount(), 0);
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
