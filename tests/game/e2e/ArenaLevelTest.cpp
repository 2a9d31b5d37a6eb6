// IO_Level1 as a person plays it: the start tap and the road by the bot's touches, then the
// arena with one finger on the joystick, steering for food and away from stronger rivals.
// Every rival eaten wins the level; walking into a rival before the monster is big enough
// knocks it out. And every shipped arena loads ready to play.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <game/arena/IORespawnCheckpoint.h>
#include <engine/navigation/NavigationSystem.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/StartScene.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/fight/Character.h>
#include <game/levels/LevelEvents.h>
#include <game/monster/Reincarnator.h>
#include <game/world/Explodeable.h>
#include <game/world/PropsContainer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "E2eKit.h"
#include "testkit/SceneLookup.h"

namespace {

constexpr int64_t Finger = 77;
const engine::Vector2 StickCentre{360, 420};

struct ArenaRun {
  testkit::WorldFixture fx{true};
  std::unique_ptr<game::Autoplay> run;
  bool pressed = false;

  /// A player who reached the first arena (the catalogue's seventh level): the start menu
  /// and the arena's own road, played by the bot, up to the arena.
  void PlayRoad() {
    engine::PlayerPrefs::SetInt(game::StartScene::IsFirstStart, 1);
    game::JsonSaveLoad().Save(game::LevelRecord{7, 6});
    run = std::make_unique<game::Autoplay>(fx.world(), e2e::Options());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(e2e::StepUntil(*run, [&] { return run->level().glorm() != nullptr; }, 5));
    ASSERT_EQ(fx.world().activeScene()->name(), "IO_Level1");
    ASSERT_TRUE(e2e::StepUntil(*run, [&] { return run->level().Saw("IOPlatformStarted"); }, 90))
        << "the road ends on the arena";
    ASSERT_TRUE(engine::NavigationSystem::Get().mesh()) << engine::NavigationSystem::Get().error();
    // The road's finger comes up; the arena is played with a fresh press on the joystick.
    run->bot().LiftFinger();
    fx.Tick(1, e2e::Dt);
  }
  game::Character* glorm() { return run->level().glorm(); }
  game::IOSize* power() { return glorm()->GetComponent<game::IOSize>(); }
  engine::Vector3 At() { return glorm()->transform()->position(); }
  bool lastStage() {
    const game::Reincarnator* r = run->level().reincarnator();
    return r->CurrentStage() == r->MaxStage();
  }
  std::vector<game::IOBossMovement*> rivals() {
    std::vector<game::IOBossMovement*> out;
    for (auto& r : engine::FindObjectOfType<game::IOEnemyContainer>()->AllEnemies())
      if (r) out.push_back(r.get());
    return out;
  }
  /// One frame with the finger on the joystick, pushed towards world direction `d` (x, z).
  void Steer(engine::Vector3 d) {
    d.y = 0;
    const float len = d.magnitude();
    const engine::Vector2 at = len > 1e-4f ? StickCentre + engine::Vector2{d.x / len, d.z / len} * 90 : StickCentre;
    if (!pressed) engine::InputInjector::PressTouch(Finger, StickCentre);
    else engine::InputInjector::MoveTouch(Finger, at);
    pressed = true;
    fx.Tick(1, e2e::Dt);
  }
  void Lift() {
    if (pressed) engine::InputInjector::ReleaseTouch(Finger, StickCentre);
    pressed = false;
    fx.Tick(1, e2e::Dt);
  }
  /// The nearest building the monster can smash now.
  const game::Explodeable* NearestFood() {
    const game::Reincarnator* r = run->level().reincarnator();
    const game::Explodeable* best = nullptr;
    float bestD = 1e9f;
    for (const game::Explodeable* e : fx.world().FindObjectsOfType<game::Explodeable>()) {
      if (e->isExploded() || !e->usable() || e->MinStageForExplode() > r->CurrentStage()) continue;
      const float d = (e->transform()->position() - At()).magnitude();
      if (d < bestD) bestD = d, best = e;
    }
    return best;
  }
  bool CanEat(const game::IOBossMovement* rival) { return lastStage() && power()->Value() >= rival->IOSize()->Value(); }
};

}  // namespace

TEST(ArenaLevel, IOLevel1IsWonWithTheJoystickByEatingEveryRival) {
  ArenaRun a;
  a.PlayRoad();
  int rivalsAtStart = static_cast<int>(a.rivals().size());
  ASSERT_EQ(rivalsAtStart, 3);
  int bossDied = 0;
  bool allDied = false;
  auto* container = engine::FindObjectOfType<game::IOEnemyContainer>();
  engine::Connection c1 = container->BossDied.Connect([&](game::IOBossMovement*) { ++bossDied; });
  engine::Connection c2 = container->AllBossDied.Connect([&] { allDied = true; });

  // A person's play: grow on buildings while a rival could still win a meeting, keeping
  // clear of the rivals that could; then go for the rivals one by one.
  const double until = engine::Time::time() + 240;
  while (!a.run->level().Saw("FightWon") && !a.run->level().knockedOut() && engine::Time::time() < until) {
    engine::Vector3 want;
    const game::IOBossMovement* prey = nullptr;
    float preyD = 1e9f;
    engine::Vector3 away;
    for (const game::IOBossMovement* r : a.rivals()) {
      const engine::Vector3 off = a.At() - r->transform()->position();
      const float d = std::sqrt(off.x * off.x + off.z * off.z);
      if (a.CanEat(r)) {
        if (d < preyD) preyD = d, prey = r;
      } else if (d < 9) {
        away = away + off * ((9 - d) / std::max(d, 0.1f));
      }
    }
    if (prey) want = prey->transform()->position() - a.At();
    else if (const game::Explodeable* food = a.NearestFood()) want = food->transform()->position() - a.At();
    want.y = 0;
    if (want.magnitude() > 1e-3f) want = want / want.magnitude();
    a.Steer(want + away * 0.6f);
  }
  a.Lift();
  EXPECT_FALSE(a.run->level().knockedOut()) << "the monster was caught by a stronger rival";
  ASSERT_TRUE(a.run->level().Saw("FightWon")) << "rivals left: " << a.rivals().size() << ", power " << a.power()->Value();
  EXPECT_EQ(bossDied, rivalsAtStart);
  EXPECT_TRUE(allDied);
  EXPECT_TRUE(a.rivals().empty());
  // The end-of-level canvas takes the win up: the level is won.
  a.fx.RunFor(4, e2e::Dt);
  EXPECT_TRUE(a.run->level().Saw("LevelWon"));
  EXPECT_EQ(a.fx.errorCount(), 0);
}

TEST(ArenaLevel, WalkingIntoAStrongerRivalKnocksTheMonsterOut) {
  ArenaRun a;
  a.PlayRoad();
  // Stronger: its power is above the monster's (and the monster may not be grown yet).
  game::IOBossMovement* rival = a.rivals().front();
  rival->IOSize()->SetValue(a.power()->Value() + 5);
  const double until = engine::Time::time() + 40;
  while (!a.run->level().Saw("GlormDied") && engine::Time::time() < until)
    a.Steer(rival->transform()->position() - a.At());
  a.Lift();
  EXPECT_TRUE(a.run->level().Saw("GlormDied"));
  EXPECT_TRUE(a.glorm()->IsStunned());
  EXPECT_FALSE(rival->IsDead());
  // The rivals stand still from then on.
  const engine::Vector3 there = rival->transform()->position();
  a.fx.RunFor(3, e2e::Dt);
  EXPECT_LT((rival->transform()->position() - there).magnitude(), 0.05f);

  // Revived (the lose menu's video), the monster walks the platform again.
  a.glorm()->Revive();
  const engine::Vector3 from = a.At();
  for (int i = 0; i < 30; ++i) a.Steer({0, 0, -1});
  EXPECT_GT((a.At() - from).magnitude(), 1.0f);
}

// Every shipped arena as its scene loads: its baked mesh, 3 to 6 rivals standing on it with
// somewhere to go, buildings that cut the mesh and each have a checkpoint to come back by,
// and the end platform on the hub.
class ShippedArena : public testing::TestWithParam<const char*> {};

TEST_P(ShippedArena, LoadsWithItsMeshRivalsAndBuildingsToEat) {
  testkit::WorldFixture fx(true);
  std::string error;
  ASSERT_TRUE(fx.world().LoadSceneNow(GetParam(), &error)) << error;
  fx.Tick(3, e2e::Dt);
  ASSERT_TRUE(engine::NavigationSystem::Get().mesh()) << engine::NavigationSystem::Get().error();
  auto* container = engine::FindObjectOfType<game::IOEnemyContainer>();
  ASSERT_NE(container, nullptr);
  const auto& rivals = container->AllEnemies();
  EXPECT_GE(rivals.size(), 3u);
  EXPECT_LE(rivals.size(), 6u);
  // The arena's own set (the road has one of its own).
  engine::GameObject* buildings = testkit::Find(fx, "Arena/Buildings");
  ASSERT_NE(buildings, nullptr);
  auto* props = buildings->GetComponent<game::PropsContainer>();
  EXPECT_GE(props->Count(), 10);
  for (const auto& r : rivals) {
    auto* agent = r->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh()) << r->gameObject()->path();
    const game::Explodeable* food = props->FindClosest(r->transform());
    // Beside the building: its own footprint is cut out of the mesh.
    const engine::Vector3 to = food->transform()->position();
    engine::Vector3 side = r->transform()->position() - to;
    side.y = 0;
    engine::Vector3 dest = to + side / side.magnitude() * 4.0f;
    dest.y = 0;
    EXPECT_TRUE(agent->SetDestination(dest)) << r->gameObject()->path();
  }
  fx.Tick(2, e2e::Dt);
  for (const auto& r : rivals)
    EXPECT_EQ(r->GetComponent<engine::NavMeshAgent>()->pathStatus(), engine::NavPathStatus::Complete)
        << r->gameObject()->path();
  int carving = 0;
  for (const auto* o : buildings->GetComponentsInChildren<engine::NavMeshObstacle>()) carving += o->carving();
  EXPECT_EQ(carving, props->Count());
  EXPECT_EQ(fx.world().FindObjectsOfType<game::IORespawnCheckpoint>().size(), static_cast<size_t>(props->Count()));
  EXPECT_EQ(fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Arenas, ShippedArena,
                         testing::Values("IO_Level1", "IO_Level2", "IO_Level_City", "IO_Level_Military",
                                         "IO_Level_Construction", "IO_Level_Factory", "IO_Level_Ship",
                                         "IO_Level_Stadium"));
