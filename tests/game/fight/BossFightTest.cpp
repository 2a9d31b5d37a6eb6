// The boss fight on a small scene: the boss (with the shipped boss animator, whose punch
// delivers the blow), its container and pusher with a one-body ragdoll, the set-up, the
// hub, the flight strip and the boss shot. The monster is a bare fighter in a container
// below a stand-in for its road movement.
#include <game/fight/Boss.h>
#include <game/fight/BossContainer.h>
#include <game/fight/BossFight.h>
#include <game/fight/BossPath.h>
#include <game/fight/BossPusher.h>
#include <game/fight/BossRagdoll.h>
#include <game/fight/BossSetup.h>
#include <game/fight/FightMenu.h>
#include <game/levels/FightContracts.h>
#include <game/levels/GameSettings.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>

#include <engine/anim/Animator.h>
#include <engine/camera/VirtualCamera.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FightFakes.h"
#include "testkit/TestEvent.h"

namespace {

// Stands in for the road movement: it hands out its own event through the contract, and a test
// raises EndReached by hand to let the monster arrive.
class FakeRoadEnd final : public engine::Component, public game::IRoadEndSource {
  ENGINE_TYPE(FakeRoadEnd)
 public:
  engine::EventSink<>& endReached() override { return EndReached; }
  testkit::TestEvent<> EndReached;
};

}  // namespace

// The scene text names this type, so it has to be registered before a Rig can load its scene.
ENGINE_REGISTER_COMPONENT(FakeRoadEnd)

using fighttest::Get;
using game::BossContainer;
using game::BossFight;
using game::BossPusher;
using game::Character;
using game::CharacterContainer;

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float Step = 0.02f;  // one physics step

// Reads the whole file into a string. A file that can't be opened gives an empty string rather
// than an exception.
std::string ShippedBossAnimator() {
  std::ifstream in(std::string(GLORM_CONTENT_DIR) + "/animators/Boss.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the scene with both fighters present but not yet in their containers; Spawn does that
// step. The fixture is the first member, so it outlives the rest, and the connections are the
// last, so they go before the lists their callbacks write to. The callbacks hold this, so a Rig
// must stay where it was built.
struct Rig {
  testkit::WorldFixture fx;
  Character* glorm;
  Character* boss;
  CharacterContainer* glormBox;
  BossContainer* bossBox;
  BossPusher* pusher;
  BossFight* fight;
  FakeRoadEnd* road;
  game::LevelEvents* hub;
  std::vector<double> glormHits;
  std::vector<std::string> hubEvents;
  std::vector<engine::Connection> connections;

  // The threshold is a parameter because the tests need different stops: 0.5 lets a slow body
  // count as moving, while 3 lets a body at 2.9 count as stopped. It is spliced into the scene
  // text, so it can't be changed through the rig afterwards.
  explicit Rig(float minVelocityForStop = 0.5f) {
    fx.content().Write("animators/Boss.json", ShippedBossAnimator());
    fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Mover","components":[{"type":"FakeRoadEnd"}],"children":[
        {"name":"GlormBox","components":[{"type":"CharacterContainer","id":"glormBox"}]}]},
      {"name":"Glorm","components":[{"type":"Character","fields":{"_name":"Rex","_maxHealth":100,"_damage":30}}]},
      {"name":"BossPlace","position":[0,0,10],"components":[
        {"type":"BossContainer","id":"bossBox"},
        {"type":"BossPusher","id":"pusher","fields":{"_pushDirection":[0,3,4],"_maxForce":500,
          "_minVelocityForStop":)" + std::to_string(minVelocityForStop) + R"(}}],
       "children":[{"name":"Boss","components":[
          {"type":"Boss","id":"boss","fields":{"_name":"Brute","_maxHealth":50,"_damage":10}},
          {"type":"BossAnimation","fields":{"_fallHeightAtStun":0.5,"_fallDuration":0.1}},
          {"type":"BossFight","fields":{"_timeBetweenAttack":1}},
          {"type":"BossRagdollActivator","fields":{"_boss":"@model","_ragdoll":"@ragdoll"}},
          {"type":"BossRagdollContainer","fields":{"_bossRagdoll":"@ragdoll"}},
          {"type":"TargetForCamera","fields":{"_transform":"@target"}}],
        "children":[
          {"name":"Model","id":"model","components":[
             {"type":"Animator","fields":{"_controller":"animators/Boss"}},
             {"type":"CharacterAnimator","fields":{"_character":"@boss"}}],
           "children":[{"name":"Body","children":[{"name":"ArmL"},{"name":"ArmR"}]}]},
          {"name":"Ragdoll","id":"ragdoll","active":false,"position":[0,2,0],"components":[
             {"type":"Rigidbody","id":"rb","fields":{"_useGravity":false,"_mass":3}},
             {"type":"BoxCollider"},
             {"type":"BossRagdoll","fields":{"_rigidbody":"@rb"}}],
           "children":[{"name":"Target","id":"target","position":[0,0.5,0]}]}]}]},
      {"name":"Hub","components":[{"type":"StartLevelHandler"},{"type":"EndReachedRoadHandler"},
        {"type":"LevelEvents","fields":{"_glormContainer":"@glormBox","_bossContainer":"@bossBox","_bossPusher":"@pusher"}}]},
      {"name":"Setup","components":[{"type":"BossSetup","fields":{"_bossContainer":"@bossBox","_glormContainer":"@glormBox"}}]},
      {"name":"Path","position":[5,0.1,-3],"scale":[2,1,1],"components":[{"type":"BossPath","fields":{"_bossContainer":"@bossBox"}}]},
      {"name":"Shot","components":[{"type":"VirtualCamera","id":"vcam"},
        {"type":"FollowBossCamera","fields":{"_camera":"@vcam","_bossContainer":"@bossBox"}}]}]})");
    glorm = Get<Character>(fx, "Glorm");
    boss = Get<Character>(fx, "BossPlace/Boss");
    glormBox = Get<CharacterContainer>(fx, "Mover/GlormBox");
    bossBox = Get<BossContainer>(fx, "BossPlace");
    pusher = Get<BossPusher>(fx, "BossPlace");
    fight = Get<BossFight>(fx, "BossPlace/Boss");
    road = Get<FakeRoadEnd>(fx, "Mover");
    hub = Get<game::LevelEvents>(fx, "Hub");
    // Keeps the game time of each hit, from which the tests measure the boss's rhythm.
    connections.push_back(glorm->Hit.Connect([this](int) { glormHits.push_back(engine::Time::time()); }));
    // The first element is spelled out as a pair so that the braced ones after it take the same
    // type. Each callback owns a copy of its event's name, and the four events share one list in
    // the order they are raised.
    for (auto [event, name] : {std::pair{&hub->FightEnded, "FightEnded"}, {&hub->FightWon, "FightWon"},
                               {&hub->GlormDied, "GlormDied"}, {&hub->GlormRevived, "GlormRevived"}})
      connections.push_back(event->Connect([this, name = std::string(name)] { hubEvents.push_back(name); }));
  }

  // Both containers must be filled before the set-up can join the fighters, and either order has
  // to work. The set-up gives the boss its enemy; the monster's enemy is set here by hand, and
  // without it the monster's attacks would do nothing.
  void Spawn(bool bossFirst = true) {
    if (bossFirst) bossBox->Init(boss);
    glormBox->Init(glorm);
    if (!bossFirst) bossBox->Init(boss);
    glorm->Init(boss);  // the monster's own set-up does this
    fx.Tick(1, Dt);  // the boss animation finds its animator
  }
  engine::Rigidbody* body() const { return bossBox->Ragdoll()->Rigidbody(); }
  // Tells how often an event of the hub was raised since the rig was built; the list is not
  // cleared in between.
  int Count(const std::string& event) const { return static_cast<int>(std::count(hubEvents.begin(), hubEvents.end(), event)); }
  bool Logged(const std::string& text) const {
    for (const auto& l : fx.logLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  /// Knocks the boss out with the monster's blows (30 each), then deals the finishing one.
  void KnockOutBoss() {
    // With 50 health against blows of 30 the boss goes to 20, then to -10, and the loop ends with
    // the blow that stuns. The limit of ten keeps a boss that can't be hurt from hanging the test.
    // Spawn has to come first, since it gives the monster its enemy. The failed assertion would
    // leave this helper but not the calling test.
    for (int i = 0; i < 10 && !boss->IsStunned(); ++i) glorm->Attack();
    ASSERT_TRUE(boss->IsStunned());
  }
};

class SetupOrder : public ::testing::TestWithParam<bool> {};

// The parameter tells whether the boss comes first. The outcome must be the same both ways: the
// boss knows its enemy, the road's end has a single listener rather than one per arrival, and the
// pusher holds the ragdoll's body. Attacks stay locked until the road's end is raised.
TEST_P(SetupOrder, TheFightIsSetUpWhenTheSecondFighterArrives) {
  Rig r;
  r.Spawn(GetParam());
  EXPECT_EQ(r.boss->Enemy(), r.glorm);
  EXPECT_EQ(r.road->EndReached.SubscriberCount(), 1) << "the boss's rhythm listens to the road's end";
  EXPECT_EQ(r.pusher->BossRigidbody(), r.body());
  EXPECT_FALSE(r.fight->CanAttack());
  r.road->EndReached.Raise();
  EXPECT_TRUE(r.fight->CanAttack());
  EXPECT_EQ(r.fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BossFirstOrMonsterFirst, SetupOrder, ::testing::Bool());

TEST(BossFight, StrikesAtItsRhythmPausesWhileTheMonsterIsDownAndStopsForGoodWhenKnockedOut) {
  Rig r;
  r.Spawn();
  r.fx.RunFor(2.5f, Dt);
  EXPECT_TRUE(r.glormHits.empty()) << "no strike before the monster reaches the road's end";
  r.road->EndReached.Raise();
  // The first trigger comes one interval after the road's end and the blow a quarter of a second
  // later, so blows land near 1.25, 2.25, 3.25 and 4.25 seconds: four within 4.5.
  r.fx.RunFor(4.5f, Dt);
  ASSERT_EQ(r.glormHits.size(), 4u);
  // Blows land on frames, so a gap may be off by one frame; the small extra covers rounding.
  for (size_t i = 1; i < r.glormHits.size(); ++i) EXPECT_NEAR(r.glormHits[i] - r.glormHits[i - 1], 1.0, Dt + 1e-4);
  EXPECT_EQ(r.glorm->Health(), 60) << "each strike deals the boss's damage unchanged";

  // Knocked out after ten strikes; no more come while it is down.
  r.fx.RunFor(6.5f, Dt);
  // Eleven seconds after the road's end the tenth blow has landed, at about 10.25, and ten blows
  // of 10 bring the monster from 100 to 0.
  EXPECT_EQ(r.glormHits.size(), 10u);
  EXPECT_TRUE(r.glorm->IsStunned());
  EXPECT_EQ(r.Count("GlormDied"), 1);
  r.fx.RunFor(3, Dt);
  EXPECT_EQ(r.glormHits.size(), 10u);

  // Revived, the strikes resume after the rest of the interval, and the boss's animator hears it.
  engine::Animator* animator = Get<engine::Animator>(r.fx, "BossPlace/Boss/Model");
  // Set by hand so that the revive has something to clear; otherwise the next check could pass
  // without the revive being heard.
  animator->SetBool("IsFinishAttack", true);
  const double revivedAt = engine::Time::time();
  r.glorm->Revive();
  EXPECT_FALSE(animator->GetBool("IsFinishAttack"));
  // Long enough for the blow due one second after the revive, too short for the one after it.
  r.fx.RunFor(1.5f, Dt);
  ASSERT_EQ(r.glormHits.size(), 11u);
  // The blow lands a wind-up after the trigger; the part of the interval that ran during the
  // last wind-up is kept, so the blow comes one interval after the revive (a fresh interval
  // would add the wind-up, a quarter of a second).
  EXPECT_NEAR(r.glormHits.back() - revivedAt, 1.0, 2 * Dt);

  // The boss knocked out: no strike ever again, not even after another revive of the monster.
  r.KnockOutBoss();
  EXPECT_EQ(r.Count("FightEnded"), 1);
  // A revive is what restarted the strikes above, so it is the likeliest thing to wake the boss
  // again by mistake.
  r.glorm->Revive();
  r.fx.RunFor(3, Dt);
  EXPECT_EQ(r.glormHits.size(), 11u);
  EXPECT_FALSE(r.fight->CanAttack());
  EXPECT_EQ(fighttest::ProblemCount(r.fx), 0);
}

// One row of the push table. A row that leaves out the last value expects the size fraction
// unchanged, because pushed defaults to force; only rows with a force upgrade need to give it.
struct PushCase {
  float force;        ///< the monster's size fraction
  const char* logged;  ///< null: not compared (a float that prints long)
  int forceUpgrade = 1;
  float pushed = force;  ///< the fraction of the maximum force the ragdoll gets
};

class Push : public ::testing::TestWithParam<PushCase> {};

// Follows a push from the stored upgrade level to the velocity of the ragdoll. The level is stored
// before the fighters are spawned, and the coin level stays at 1.
TEST_P(Push, TheFinishingBlowSwapsInTheRagdollAndLaunchesItWithTheSizeFractionOfTheMaximumForce) {
  Rig r;
  engine::PlayerPrefs::SetString(game::JsonSaveLoad::SavedUpgradesKey,
                                 R"({"_forceMultiplierUpgrades":)" + std::to_string(GetParam().forceUpgrade) +
                                     R"(,"_coinMultiplierUpgrades":1})");
  r.Spawn();
  r.KnockOutBoss();
  r.pusher->Push(GetParam().force);
  // The scene starts with the ragdoll inactive and the model active, so these two checks show that
  // the swap has really happened.
  EXPECT_TRUE(Get<BossContainer>(r.fx, "BossPlace")->Ragdoll()->gameObject()->activeSelf());
  EXPECT_FALSE(testkit::Find(r.fx, "BossPlace/Boss/Model")->activeSelf());
  if (GetParam().logged) {
    EXPECT_TRUE(r.Logged(GetParam().logged));
  }
  // The push shows in the velocity only after physics has run, and exactly one step is taken so
  // that the speed can be worked out.
  r.fx.Tick(1, Step);
  // An acceleration over one step, whatever the mass, along the direction (0, 3, 4) as the
  // editor keeps it: each component within [-1, 1], so (0, 1, 1), normalised.
  const float speed = 500 * GetParam().pushed * Step;
  const engine::Vector3 v = r.body()->velocity();
  EXPECT_NEAR(v.x, 0, 1e-3f);
  EXPECT_NEAR(v.y, 0.70710678f * speed, 1e-3f);
  EXPECT_NEAR(v.z, 0.70710678f * speed, 1e-3f);
}

// In the last row level 25 multiplies the fraction by 3.8, so 0.5 would become 1.9 and is held at
// 1.
INSTANTIATE_TEST_SUITE_P(SizeFractions, Push,
                         ::testing::Values(PushCase{1, "Push force: 500"}, PushCase{0.5f, "Push force: 250"},
                                           PushCase{0.37f, "Push force: 185"},
                                           // The force upgrade: (0.265 + 7 x 0.035) / 0.3 = 1.7 times the size
                                           // fraction, never more than the fully grown push.
                                           PushCase{0.5f, nullptr, 7, 0.85f},
                                           PushCase{0.5f, "Push force: 500", 25, 1}));

TEST(BossPush, TheStopIsWatchedFromOneSecondOnAndWinsTheFightOnce) {
  // A threshold of 3 leaves the launch at 10 m/s well above it and lets the test slow the body to
  // just below.
  Rig r(3.0f);
  r.Spawn();
  r.KnockOutBoss();
  r.pusher->Push(1);  // 10 m/s, no gravity, no drag: it keeps flying
  EXPECT_TRUE(r.Logged("Haptics: pattern [0, 1500] repeat -1"));
  r.fx.RunFor(3, Dt);
  EXPECT_FALSE(r.pusher->IsStopped());
  EXPECT_EQ(r.Count("FightWon"), 0);

  // Slowed under the threshold: stopped in the next frame, where it is.
  r.body()->SetVelocity({0, 0, 2.9f});
  r.fx.Tick(2, Dt);
  EXPECT_TRUE(r.pusher->IsStopped());
  EXPECT_NEAR((r.pusher->StopPosition() - r.body()->position()).magnitude(), 0, 0.1f);
  // About 7.07 m/s along z for three seconds is some 21 m, on top of the start at z = 10. A stop
  // position taken from the launch place would fail here.
  EXPECT_GT(r.pusher->StopPosition().z, 10 + 20) << "the rest position is where the flight took it";
  EXPECT_TRUE(r.Logged("Haptics: cancel"));
  // The body stays under the threshold for two more seconds; the win must not be raised again for
  // it.
  r.fx.RunFor(2, Dt);
  EXPECT_EQ(r.Count("FightWon"), 1);
  EXPECT_EQ(r.Count("FightEnded"), 1);
}

TEST(BossPush, ARagdollAlreadyAtRestStopsRightAfterTheFirstSecond) {
  Rig r;
  r.Spawn();
  game::GameSettings settings;
  // The settings are saved before the push, since the push is what would start the vibration. The
  // second value is the one that turns vibration off.
  settings.SetSettings(true, false);
  game::JsonSaveLoad store;
  settings.Save(store);
  const double pushedAt = engine::Time::time();
  // A push of 0 leaves the body at rest under the threshold, so the time measured is the
  // one-second delay itself. The boss has not been knocked out here, which shows that the win
  // follows from the stop alone.
  r.pusher->Push(0);
  // A value before the push, so a stop that never comes fails the time check below.
  double stoppedAt = -1;
  auto stopped = r.pusher->BossStopped.Connect([&] { stoppedAt = engine::Time::time(); });
  r.fx.RunFor(2, Dt);
  EXPECT_NEAR(stoppedAt - pushedAt, 1.0, Dt + 1e-4);
  EXPECT_EQ(r.Count("FightWon"), 1);
  EXPECT_FALSE(r.Logged("Haptics: pattern")) << "vibration is off in the player's settings";
}

// The strip starts at (5, 0.1, -3) and is moved to the boss's x and z once the boss has arrived,
// keeping its own height. Its length is twice the distance of the ragdoll: 6 gives 12, and -4
// gives 8, not -8. The width stays as the scene has it.
TEST(BossPath, TheStripSitsUnderTheRagdollAndStretchesWithItsDistanceEitherWay) {
  for (float dz : {6.0f, -4.0f}) {
    Rig r;
    r.Spawn();
    engine::Transform* path = testkit::Find(r.fx, "Path")->transform();
    EXPECT_NEAR(path->position().x, 0, 1e-4f);
    EXPECT_NEAR(path->position().y, 0.1f, 1e-4f);
    EXPECT_NEAR(path->position().z, 10, 1e-4f);
    // A push of 0 adds no speed, so the position set by hand on the next line alone decides the
    // length.
    r.pusher->Push(0);
    r.body()->SetPosition({0, 2, 10 + dz});
    r.fx.Tick(2, Step);
    EXPECT_NEAR(path->localScale().z, std::fabs(dz) * 2, 1e-3f) << dz;
    EXPECT_FLOAT_EQ(path->localScale().x, 2);
  }
}

// The target is a child of the ragdoll, so the shot travels with the flying body. The camera gets
// it at the spawn, while the ragdoll is still inactive.
TEST(FollowBossCamera, TheShotFollowsAndLooksAtTheBosssLookAtPoint) {
  Rig r;
  r.Spawn();
  auto* camera = Get<engine::VirtualCamera>(r.fx, "Shot");
  engine::Transform* target = testkit::Find(r.fx, "BossPlace/Boss/Ragdoll/Target")->transform();
  EXPECT_EQ(r.bossBox->TargetForCamera(), target);
  EXPECT_EQ(camera->follow(), target);
  EXPECT_EQ(camera->lookAt(), target);
}

}  // namespace

namespace {

TEST(FightMenu, ClosingHidesOnlyThePanelAndThePromptComesAndGoes) {
  testkit::WorldFixture fx;
  fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
    {"name":"Menu","components":[{"type":"FightMenu","fields":{"_panel":"@panel","_finishHim":"@prompt"}}],
     "children":[{"name":"Panel","id":"panel"},{"name":"FinishHim","id":"prompt","active":false}]}]})");
  auto* menu = Get<game::FightMenu>(fx, "Menu");
  engine::GameObject* panel = testkit::Find(fx, "Menu/Panel");
  engine::GameObject* prompt = testkit::Find(fx, "Menu/FinishHim");
  bool completed = false;
  // The menu object must stay active because the prompt is its child and is shown after the panel
  // has closed. The second gives a late callback time to arrive, and with these arguments none may
  // come.
  menu->Close([&] { completed = true; }, true);
  fx.RunFor(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  EXPECT_FALSE(completed);
  menu->ShowFinishHim();
  EXPECT_TRUE(prompt->activeSelf());
  menu->HideFinishHim();
  EXPECT_FALSE(prompt->activeSelf());
}

}  // namespace
