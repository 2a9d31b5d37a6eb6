// The boss fight of the shipped Level1, played with the input injector only: the road by
// the steering bot's drags, the fight by taps. The boss strikes at its rhythm and hurts
// the monster; taps knock it out; the finishing blow launches its ragdoll, which flies,
// lands and wins the fight. Without taps the boss knocks the monster out instead.
#include <engine/camera/StateDrivenCamera.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/Application.h>
#include <game/fight/Boss.h>
#include <game/fight/BossContainer.h>
#include <game/fight/BossFight.h>
#include <game/fight/BossPusher.h>
#include <game/fight/BossRagdoll.h>
#include <game/autoplay/LevelReport.h>
#include <game/levels/LevelEvents.h>
#include <game/world/Explodeable.h>
#include <game/world/MoneyMultiplier.h>
#include <game/world/PropsContainer.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eKit.h"
#include "testkit/SceneLookup.h"

namespace {

/// What the fight did, as its fighters and the pusher told it.
struct FightLog {
  std::vector<double> glormHits;  ///< game time of each blow the monster took
  int bossHits = 0;
  int finishAttacks = 0;
  int bossStopped = 0;
  int fightWon = 0;
  float highest = -1e9f, furthest = -1e9f;  ///< of the flying ragdoll's root body
  std::vector<engine::Connection> connections;
};

struct FightRun {
  testkit::WorldFixture fx{true};
  game::Autoplay run{fx.world(), [] {
    game::AutoplayOptions o = e2e::Options();
    o.afterEndSeconds = 8;  // long enough for the win menu and the city shot after it
    return o;
  }()};
  FightLog log;
  engine::Ref<game::BossContainer> container;
  engine::Ref<game::BossPusher> pusher;

  /// Runs the road with the bot and starts watching the fighters when the road ends.
  void RunTheRoad() {
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().glorm() != nullptr; }, 2));
    container = engine::FindObjectOfType<game::BossContainer>();
    pusher = engine::FindObjectOfType<game::BossPusher>();
    ASSERT_TRUE(container && container->character() && pusher);
    game::Character* glorm = run.level().glorm();
    log.connections.push_back(glorm->Hit.Connect([this](int) { log.glormHits.push_back(engine::Time::time()); }));
    log.connections.push_back(glorm->FinishAttacked.Connect([this] { ++log.finishAttacks; }));
    log.connections.push_back(container->character()->Hit.Connect([this](int) { ++log.bossHits; }));
    log.connections.push_back(pusher->BossStopped.Connect([this] { ++log.bossStopped; }));
    game::LevelEvents* hub = run.level().hub();
    log.connections.push_back(hub->FightWon.Connect([this] { ++log.fightWon; }));
    ASSERT_TRUE(e2e::StepUntil(run, [&] { return run.level().roadEnded(); }, 60));
    ASSERT_TRUE(run.level().Saw("FightStarted"));
  }

  void TrackFlight() {
    if (!pusher->IsPushed()) return;
    const engine::Vector3 p = container->Ragdoll()->Rigidbody()->position();
    log.highest = std::max(log.highest, p.y);
    log.furthest = std::max(log.furthest, p.z);
  }

  float TimeBetweenAttack() const { return container->character()->GetComponent<game::BossFight>()->TimeBetweenAttack(); }
};

TEST(BossFight, TapsKnockTheBossOutAndTheLaunchedBossFliesLandsAndWinsTheFight) {
  FightRun f;
  f.RunTheRoad();
  if (::testing::Test::HasFatalFailure()) return;
  game::Character* glorm = f.run.level().glorm();
  game::Character* boss = f.container->character();
  const engine::Vector3 bossStart = f.container->Ragdoll()->transform()->position();
  auto* rig = engine::FindObjectOfType<engine::StateDrivenCamera>();
  ASSERT_NE(rig, nullptr);
  f.run.Step();
  ASSERT_NE(rig->liveChild(), nullptr);
  EXPECT_EQ(rig->liveChild()->gameObject()->name(), "FightCamera");

  // The bot taps every 0.4 s from the road's end; the fight is won when the ragdoll rests.
  ASSERT_TRUE(e2e::StepUntil(f.run, [&] { f.TrackFlight(); return f.run.level().Saw("FightWon"); }, 40));
  f.run.Run(static_cast<int>(0.5f / e2e::Dt) + f.run.frame());  // nothing more comes after the win

  // The boss struck at its rhythm and hurt the monster, which stood.
  ASSERT_GE(f.log.glormHits.size(), 1u);
  for (size_t i = 1; i < f.log.glormHits.size(); ++i)
    EXPECT_NEAR(f.log.glormHits[i] - f.log.glormHits[i - 1], f.TimeBetweenAttack(), 2 * e2e::Dt);
  EXPECT_LT(glorm->Health(), glorm->MaxHealth());
  EXPECT_GT(glorm->Health(), 0);
  EXPECT_FALSE(f.run.level().Saw("GlormDied"));

  // The taps knocked the boss out; the next blow was the finishing one, once.
  EXPECT_GE(f.log.bossHits, 2);
  EXPECT_TRUE(boss->IsStunned());
  EXPECT_EQ(f.log.finishAttacks, 1);
  const std::vector<std::string>& events = f.run.level().hubEvents();
  const auto at = [&](const char* e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  EXPECT_LT(at("FightStarted"), at("FightEnded"));
  EXPECT_LT(at("FightEnded"), at("FightWon"));

  // The ragdoll flew up and forward, landed and came to rest; the fight was won once.
  EXPECT_GT(f.log.furthest - bossStart.z, 10.0f);
  EXPECT_TRUE(f.pusher->IsStopped());
  const engine::Vector3 rest = f.pusher->StopPosition();
  EXPECT_GT(rest.z - bossStart.z, 10.0f) << "where it landed is where the multiplier is read";
  EXPECT_LT(rest.y, bossStart.y);
  EXPECT_GT(f.log.highest, rest.y + 2.0f) << "it flew, well above where it came to lie";
  EXPECT_EQ(f.log.bossStopped, 1);
  EXPECT_EQ(f.log.fightWon, 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "FightWon"), 1);
  EXPECT_FALSE(f.container->character()->GetComponent<game::BossFight>()->CanAttack());
  // From the fight's shot the camera rig went over to the one that follows the boss.
  ASSERT_NE(rig->liveChild(), nullptr);
  EXPECT_EQ(rig->liveChild()->gameObject()->name(), "BossCamera");
  // Once the win menu shows, the rig turns to the city where the boss came to lie.
  engine::Ref<engine::StateDrivenCamera> live = rig;
  EXPECT_TRUE(e2e::StepUntil(f.run, [&] {
    return live && live->liveChild() && live->liveChild()->gameObject()->name() == "CityCamera";
  }, 8));
  EXPECT_EQ(f.fx.errorCount(), 0);
}

// The same fight read for the money: the multiplier is the band the ragdoll lies on (each
// band's "xN" counted from the first line), the flying boss smashed props on the strip, the
// HUD bar counts what the road lost, and the bot's report says both.
TEST(BossFight, TheMultiplierIsTheBandUnderTheLandedRagdollAndTheFlightSmashesProps) {
  FightRun f;
  f.RunTheRoad();
  if (::testing::Test::HasFatalFailure()) return;
  auto* multiplier = engine::FindObjectOfType<game::MoneyMultiplier>();
  ASSERT_NE(multiplier, nullptr);
  EXPECT_EQ(multiplier->CalculateMultiplier(), 1) << "before the launch the boss stands before the first line";
  ASSERT_TRUE(e2e::StepUntil(f.run, [&] { return f.run.level().Saw("FightWon"); }, 40));

  const float z = f.container->Ragdoll()->Rigidbody()->position().z;
  int under = 1;  // the ground before the first band pays x1
  for (size_t i = 0; i < multiplier->Lines().size(); ++i) {
    const engine::Transform* line = multiplier->Lines()[i].get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->name(), "Line" + std::to_string(i + 2)) << "bands are painted x2.. in order";
    if (z > line->position().z - 0.5f * line->lossyScale().z) under = static_cast<int>(i) + 2;
  }
  const int m = multiplier->CalculateMultiplier();
  EXPECT_EQ(m, under) << "ragdoll at z " << z;
  EXPECT_GE(m, 2) << "the bot's grown monster launches the boss past x1";

  int flightPropsSmashed = 0;
  engine::GameObject* field = multiplier->gameObject();
  for (auto* prop : field->GetComponentsInChildren<game::Explodeable>(true)) flightPropsSmashed += prop->isExploded();
  EXPECT_GE(flightPropsSmashed, 1) << "the flying ragdoll smashes what it hits";

  auto* set = engine::FindObjectOfType<game::PropsContainer>();
  ASSERT_NE(set, nullptr);
  EXPECT_GT(set->AllProps(), 10);
  EXPECT_LT(set->Count(), set->AllProps()) << "the run smashed road props";
  engine::GameObject* hud = testkit::Find(f.fx, "Hud/PropsProgress/Count");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->GetComponent<engine::Text>()->text(),
            std::to_string(set->AllProps() - set->Count()) + " / " + std::to_string(set->AllProps()));

  // The bot's level report says the same.
  f.run.Step();
  const game::LevelReport r = f.run.level().Report();
  EXPECT_EQ(r.propsTotal, set->AllProps());
  EXPECT_EQ(r.propsSmashed, set->AllProps() - set->Count());
  EXPECT_EQ(r.multiplier, m);
  const std::string line = game::FormatReports({r});
  EXPECT_NE(line.find("props smashed " + std::to_string(r.propsSmashed) + "/" + std::to_string(r.propsTotal)),
            std::string::npos) << line;
  EXPECT_NE(line.find("multiplier x" + std::to_string(m)), std::string::npos) << line;
  EXPECT_EQ(f.fx.errorCount(), 0);
}

TEST(BossFight, WithoutTapsTheBossKnocksTheMonsterOut) {
  FightRun f;
  f.RunTheRoad();
  if (::testing::Test::HasFatalFailure()) return;
  // From here the frames run without the bot: the finger is lifted and never comes back.
  const engine::Vector2Int s = engine::Application::screenSize();
  engine::InputInjector::ReleaseTouch(0, {static_cast<float>(s.x) * 0.5f, static_cast<float>(s.y) * 0.4f});
  game::Character* glorm = f.run.level().glorm();
  const int strikesToKnockOut = 1 + (glorm->Health() - 1) / 8;  // the boss deals 8
  const float seconds = f.TimeBetweenAttack() * static_cast<float>(strikesToKnockOut + 2);
  for (float t = 0; t < seconds && !f.run.level().Saw("GlormDied"); t += e2e::Dt) {
    f.fx.Tick(1, e2e::Dt);
    f.run.level().Update();
  }
  EXPECT_TRUE(f.run.level().Saw("GlormDied"));
  EXPECT_TRUE(glorm->IsStunned());
  EXPECT_EQ(static_cast<int>(f.log.glormHits.size()), strikesToKnockOut);
  EXPECT_EQ(f.log.bossHits, 0);
  EXPECT_FALSE(f.run.level().Saw("FightEnded"));
  EXPECT_FALSE(f.run.level().Saw("FightWon"));
  // The monster down, the boss stops striking.
  f.fx.RunFor(3 * f.TimeBetweenAttack(), e2e::Dt);
  EXPECT_EQ(static_cast<int>(f.log.glormHits.size()), strikesToKnockOut);
  EXPECT_EQ(f.fx.errorCount(), 0);
}

}  // namespace
