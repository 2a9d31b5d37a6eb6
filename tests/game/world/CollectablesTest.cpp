// Coins, barriers and their pads, the ragdoll-hit sound and the pick-ups' feedback, on a
// small street: the monster's real shape colliders run through real triggers and contacts.
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/ConfigurableJoint.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>
#include <engine/platform/Haptics.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>
#include <game/monster/ShapeCollider.h>
#include <game/monster/Size.h>
#include <game/road/RoadSpawner.h>
#include <game/world/Coin.h>
#include <game/world/CollisionAudio.h>
#include <game/world/MoneyCollector.h>
#include <game/world/Obstacle.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace {

// std::to_string writes fixed six-decimal text, so 0.6f becomes 0.600000, which JSON accepts as a
// number. A finer value is rounded to the sixth decimal, and an infinite or NaN float would break
// the scene's JSON.
std::string F(float v) { return std::to_string(v); }
std::string V(float x, float y, float z) { return "[" + F(x) + "," + F(y) + "," + F(z) + "]"; }

/// A coin as the content builds it: trigger, burst and chime on the root, the spinning
/// mesh (what is removed) below it.
std::string CoinJson(const std::string& name, float z, bool vibrate = true) {
  // The four ids are the name plus a letter, so a coin called Near has Nearc, Nearp, Neara and
  // Nearm, and the Coin component refers to them with an @. Two coins in one scene therefore need
  // different names. The trigger is centred at height 0.6 with radius 0.5, within reach of the
  // monster's boxes, which stand between 0 and 1.
  return R"({"name":")" + name + R"(","position":)" + V(0, 0.6f, z) + R"(,"components":[
      {"type":"SphereCollider","id":")" + name + R"(c","fields":{"_isTrigger":true,"_radius":0.5}},
      {"type":"ParticleSystem","id":")" + name + R"(p","fields":{"_playOnAwake":false,"_looping":false,"_duration":0.2,
         "_rateOverTime":0,"_maxParticles":8,"_startLifetime":{"min":0.5,"max":0.5},
         "_bursts":[{"time":0,"count":8,"cycles":1,"interval":0.01}]}},
      {"type":"AudioSource","id":")" + name + R"(a","fields":{"_clip":"sounds/Coin","_playOnAwake":false}},
      {"type":"Coin","fields":{"_object":"@)" + name + R"(m","_collider":"@)" + name + R"(c","_particle":"@)" + name +
         R"(p","_audioSource":"@)" + name + R"(a","_isVibrate":)" + (vibrate ? "true" : "false") + R"(}}],
    "children":[{"name":"Mesh","id":")" + name + R"(m","components":[
      {"type":"MeshRenderer","fields":{"_shape":{"kind":"cylinder","radius":0.3,"height":0.08}}}]}]})";
}

std::string BarrierJson(float z, float damage) {
  return R"({"name":"Barrier","id":"barrier","position":)" + V(0, 0.5f, z) + R"(,"components":[
      {"type":"BoxCollider","fields":{"_size":[1.3,1,0.4]}},
      {"type":"Obstacle","id":"obstacle","fields":{"_damage":)" + F(damage) + "}}]}";
}

// Needs a BarrierJson in the same scene, because it refers to that barrier's fixed id. The trigger
// reaches 0.8 either way along z, so a pad at z 2 covers 1.2 to 2.8.
std::string ZoneJson(float z) {
  return R"({"name":"Pad","position":)" + V(0, 0, z) + R"(,"components":[
      {"type":"BoxCollider","fields":{"_isTrigger":true,"_center":[0,0.75,0],"_size":[1.6,1.5,1.6]}},
      {"type":"ObstacleZone","fields":{"_obstacle":"@obstacle"}}]})";
}

/// The monster (size 1, the middle of three stages): money collector, real shape colliders.
/// Its first shape has a second box (a head), so one pass can touch a trigger twice.
std::string MonsterJson() {
  // Builds one stage's child object; its id, s1 to s3, is what the Reincarnator's stage list below
  // refers to.
  auto shape = [](int n, bool active) {
    // The text carries its own trailing comma, so shapes 2 and 3, which leave it empty, still give
    // valid JSON. The head's front face is at 0.05 + 0.45 = 0.5, level with the body box's, so
    // both boxes reach a trigger ahead in the same step.
    std::string head = n == 1 ? R"({"type":"BoxCollider","fields":{"_center":[0,0.5,0.05],"_size":[0.8,0.8,0.9]}},)" : "";
    return R"({"name":"Shape)" + std::to_string(n) + R"(","active":)" + (active ? "true" : "false") +
           R"(,"components":[{"type":"Shape","id":"s)" + std::to_string(n) + R"("},
        {"type":"BoxCollider","fields":{"_center":[0,0.5,0],"_size":[1,1,1]}},)" + head + R"(
        {"type":"ShapeCollider","fields":{"_increaser":"@inc","_moneyCollector":"@coins"}}]})";
  };
  // The body is kinematic and without gravity, so the tests place it by its transform and nothing
  // pushes it back. The root's own capsule starts disabled, which leaves the touching to the shape
  // boxes.
  return R"({"name":"Monster","components":[
      {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},{"type":"Increaser","id":"inc"},
      {"type":"Reincarnator","fields":{"_reincarnationTime":0.1,"_reincarnationStages":[
         {"Shape":"@s1","RequiredSize":0.3},{"Shape":"@s2","RequiredSize":1},{"Shape":"@s3","RequiredSize":2}]}},
      {"type":"Rigidbody","fields":{"_isKinematic":true,"_useGravity":false}},
      {"type":"CapsuleCollider","enabled":false,"fields":{"_direction":2}},{"type":"GlormCollider","enabled":false},
      {"type":"MoneyCollector","id":"coins","fields":{"_money":"@money"}}],
    "children":[)" + shape(1, true) + "," + shape(2, false) + "," + shape(3, false) + "]}";
}

// One loaded street for one test. Load subscribes handlers that hold this object's address, so a
// Street must stay where it was created and outlive the events.
struct Street {
  testkit::WorldFixture fx;
  // Counts money notices raised after Load has subscribed; the ones from loading itself are not in
  // it.
  int moneyRaised = 0;
  int collisions = 0;

  /// `items`: JSON objects under the road (whose spawner counts the barrier hits).
  void Load(const std::string& items, bool withSettings = false) {
    const std::filesystem::path wav = std::filesystem::path(GLORM_CONTENT_DIR) / "sounds" / "coin.wav";
    // copy_file throws when the target exists, so Load can run once per Street. The wav and its
    // description must be in place before the scene loads, since the coins name the clip as
    // sounds/Coin.
    std::filesystem::copy_file(wav, fx.content().path() / "coin.wav");
    fx.content().Write("sounds/Coin.json", R"({"kind":"asset","type":"AudioClip","fields":{"_file":"coin.wav"}})");
    const std::string settings = withSettings ? R"({"name":"Settings","components":[{"type":"VibrationState"}]},)" : "";
    // The Money object supplies the id that the monster's collector pays into. The items become
    // children of Road, which is why the tests look them up by paths such as Road/Near.
    fx.content().Write("scenes/Street.json", R"({"kind":"scene","objects":[)" + settings +
                                                 R"({"name":"Money","components":[{"type":"MoneyOnLevel","id":"money"}]},)" +
                                                 MonsterJson() + R"(,{"name":"Road","components":[{"type":"RoadSpawner"}],
        "children":[)" + items + "]}]}");
    std::string error;
    // A failed ASSERT returns from Load alone, not from the test that called it, so the test's
    // later lines still run after a load error.
    ASSERT_TRUE(fx.world().LoadSceneNow("Street", &error)) << error;
    money()->ValueChanged.Subscribe([this] { ++moneyRaised; });
    testkit::Get<game::RoadSpawner>(fx, "Road")->ChangedNumberCollision.Subscribe([this] { ++collisions; });
    fx.Tick();
  }
  engine::GameObject* monster() { return testkit::Find(fx, "Monster"); }
  game::ShapeCollider* shape() { return testkit::Get<game::ShapeCollider>(fx, "Monster/Shape1"); }
  game::MoneyOnLevel* money() { return testkit::Get<game::MoneyOnLevel>(fx, "Money"); }
  float size() { return monster()->GetComponent<game::Size>()->Value(); }
  /// Runs the monster along +z at 4 m/s for `seconds`, or until `until()` holds.
  template <class F = bool (*)()>
  void RunForward(float seconds, F until = [] { return false; }) {
    // One step is 4/60, about 0.067 m, small against the 0.4 m depth of a barrier, so the monster
    // cannot jump over one between two frames. The until check comes before each move, so the run
    // stops on the frame after the condition became true. F needs its default type because a
    // default argument takes no part in template deduction.
    const float dt = 1.0f / 60.0f;
    for (float t = 0; t < seconds && !until(); t += dt) {
      engine::Transform* m = monster()->transform();
      m->SetPosition(m->position() + engine::Vector3{0, 0, 4 * dt});
      fx.Tick(1, dt);
    }
  }
};

TEST(Coin, PaysOneCoinOnceHoweverOftenItIsTouchedAndLeavesItsBurstAndChimeToPlayOut) {
  Street s;
  // The near trigger starts at z 1.5 and the monster's front at 0.5, so they meet after about 1 m.
  // Far and Other stay beyond the whole run, left for the direct calls further down.
  s.Load(CoinJson("Near", 2) + "," + CoinJson("Far", 20) + "," + CoinJson("Other", 21));
  // Both boxes of the first shape enter the near coin's trigger as the monster runs through.
  s.RunForward(1, [&] { return s.money()->Value() > 0; });
  s.fx.Tick();  // the end of the frame removes the mesh
  EXPECT_EQ(s.money()->Value(), 1);

  engine::GameObject* near = testkit::Find(s.fx, "Road/Near");
  ASSERT_NE(near, nullptr) << "the coin's root stays while its burst and chime play";
  EXPECT_EQ(testkit::Find(s.fx, "Road/Near/Mesh"), nullptr) << "the spinning coin itself is gone";
  EXPECT_FALSE(near->GetComponent<engine::SphereCollider>()->enabled());
  EXPECT_TRUE(near->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_GT(near->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  // Another 2 m takes the monster on through the spot where the coin stood, so a late second
  // payment would show.
  s.RunForward(0.5f);
  EXPECT_EQ(s.money()->Value(), 1);
  EXPECT_EQ(s.moneyRaised, 1) << "the second box's touch paid nothing";

  // Two contacts with one coin and one with another in a single frame: two coins, two notices.
  game::ShapeCollider* shape = s.shape();
  // Calling Enter directly puts all three contacts before the next tick, which a run could not
  // guarantee. The total goes from 1 to 3, and it is read again after the tick to catch a payment
  // made late.
  shape->Enter(testkit::Find(s.fx, "Road/Far"));
  shape->Enter(testkit::Find(s.fx, "Road/Far"));
  shape->Enter(testkit::Find(s.fx, "Road/Other"));
  EXPECT_EQ(s.money()->Value(), 3);
  EXPECT_EQ(s.moneyRaised, 3);
  s.fx.Tick();
  EXPECT_EQ(s.money()->Value(), 3);
  EXPECT_EQ(s.fx.errorCount(), 0);
}

TEST(MoneyCollector, PaysIntoTheMoneyItIsGivenAndIgnoresCoinsWithoutOne) {
  Street s;
  s.Load(CoinJson("Coin", 20));
  auto* collector = s.monster()->GetComponent<game::MoneyCollector>();
  // The scene has already linked the collector to the Money object, so this takes the link away.
  // The coin collected meanwhile is lost: once the link is back, two more coins make the total 2,
  // not 3.
  collector->Init(nullptr);
  collector->Collect();
  EXPECT_EQ(s.money()->Value(), 0);
  collector->Init(s.money());
  collector->Collect();
  collector->Collect();
  EXPECT_EQ(s.money()->Value(), 2);
}

TEST(MoneyCollector, TheCoinUpgradeBoughtBeforeTheFirstCoinSetsWhatEveryCoinIsWorth) {
  Street s;
  s.Load(CoinJson("Coin", 20));
  auto* collector = s.monster()->GetComponent<game::MoneyCollector>();
  collector->Init(s.money());
  // Bought in the start menu after the monster was spawned: 1.1^7 = 1.9487 a coin, the
  // fractions carried on, so ten coins pay 19.
  engine::PlayerPrefs::SetString(game::JsonSaveLoad::SavedUpgradesKey,
                                 R"({"_forceMultiplierUpgrades":1,"_coinMultiplierUpgrades":8})");
  // Each entry is the rise of the whole-number total. The exact sums run 1.95, 3.90, 5.85 and so
  // on up to 19.49, and cutting off the fractions gives 1, 3, 5 up to 19: a first step of 1, then
  // steps of 2. Rounding each coin separately would pay 10 or 20 instead.
  std::vector<int> paid;
  for (int i = 0; i < 10; ++i) {
    const int before = s.money()->Value();
    collector->Collect();
    paid.push_back(s.money()->Value() - before);
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(s.money()->Value(), 19);
}

struct BarrierCase {
  const char* name;
  float damage;
  // Puts a pad at z 2, ahead of the barrier at z 4.
  bool padBefore;
  float sizeAfter;  ///< from 1
  // How often the road spawner must report a hit.
  int counted;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const BarrierCase& c, std::ostream* os) { *os << c.name; }

class Barrier : public ::testing::TestWithParam<BarrierCase> {};

// Any armed barrier counts its hit, a shrinking one too: those are the hits that hurt.
TEST_P(Barrier, RunningIntoItChangesTheSizeByItsDamageAndCountsArmedHits) {
  const BarrierCase& c = GetParam();
  Street s;
  s.Load(BarrierJson(4, c.damage) + (c.padBefore ? "," + ZoneJson(2) : ""));
  // Two seconds cover about 8 m, well past the barrier. A pad, if there is one, ends at z 2.8, a
  // metre before the barrier's front face, so it is entered first.
  s.RunForward(2);
  EXPECT_NEAR(s.size(), c.sizeAfter, 1e-4f);
  EXPECT_EQ(s.collisions, c.counted);
  EXPECT_EQ(s.fx.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, Barrier,
                         ::testing::Values(BarrierCase{"Growing", 0.5f, false, 1.5f, 1},
                                           BarrierCase{"Shrinking", -0.5f, false, 0.5f, 1},
                                           BarrierCase{"Disarmed", 0, false, 1, 0},
                                           BarrierCase{"BehindItsPad", -0.5f, true, 1, 0}),
                         [](const ::testing::TestParamInfo<BarrierCase>& info) { return std::string(info.param.name); });

TEST(ObstacleZone, OnlyTheMonstersShapeDisarmsItsBarrierAndLeavingKeepsItDisarmed) {
  Street s;
  s.Load(BarrierJson(8, -0.5f) + "," + ZoneJson(2));
  auto* obstacle = testkit::Get<game::Obstacle>(s.fx, "Road/Barrier");
  // A falling crate passes through the pad.
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  // A second of free fall is about 4.9 m, enough to drop from height 3 through the pad, whose top
  // is at 1.5. The monster still waits at z 0, short of the pad, so a change in damage could come
  // from the crate alone.
  crate->transform()->SetPosition({0, 3, 2});
  crate->AddComponent<engine::Rigidbody>();
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  s.fx.RunFor(1);
  EXPECT_FLOAT_EQ(obstacle->damage(), -0.5f);

  s.RunForward(1);  // into the pad (z 2) and out of it, short of the barrier
  EXPECT_EQ(obstacle->damage(), 0);
  // This run takes the monster through the barrier at z 8. Had leaving the pad armed it again, the
  // size would drop to 0.5 and a hit would be counted.
  s.RunForward(1.5f);
  EXPECT_NEAR(s.size(), 1, 1e-4f);
  EXPECT_EQ(s.collisions, 0);
}

struct HapticsCase {
  const char* name;
  std::optional<bool> storedVibration;  ///< nothing stored: the default (on)
  bool coinVibrates;
  int pulses;
};

void PrintTo(const HapticsCase& c, std::ostream* os) { *os << c.name; }

class PickupHaptics : public ::testing::TestWithParam<HapticsCase> {
 protected:
  // The haptics switch is shared by the whole process, so a case that turned it off would
  // otherwise silence tests that run after it.
  void TearDown() override { engine::Haptics::SetEnabled(true); }
};

TEST_P(PickupHaptics, ACoinTicksOnlyWhenItVibratesAndThePlayersVibrationIsOn) {
  const HapticsCase& c = GetParam();
  Street s;
  engine::Haptics::SetEnabled(true);
  if (c.storedVibration) {
    // Stored before Load, so that the scene's VibrationState finds it on loading. The default case
    // skips this and leaves the record absent.
    game::JsonSaveLoad().Save(game::SettingsRecord{true, *c.storedVibration});
  }
  s.Load(CoinJson("Coin", 2, c.coinVibrates), true);
  s.RunForward(1);
  // Without this check the cases that expect no pulse would also pass when the monster had missed
  // the coin.
  ASSERT_EQ(s.money()->Value(), 1);
  const auto& lines = s.fx.logLines();
  // Pulses are counted by their log lines, as the test has no device to feel them.
  const auto pulses = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Haptics: feedback Selection") != std::string::npos;
  });
  EXPECT_EQ(pulses, c.pulses);
}

// Two cases have both conditions met; each of the other two switches off just one, so either
// condition alone must be enough to keep the coin still.
INSTANTIATE_TEST_SUITE_P(Settings, PickupHaptics,
                         ::testing::Values(HapticsCase{"DefaultOn", std::nullopt, true, 1},
                                           HapticsCase{"StoredOn", true, true, 1},
                                           HapticsCase{"StoredOff", false, true, 0},
                                           HapticsCase{"CoinWithoutVibration", true, false, 0}),
                         [](const ::testing::TestParamInfo<HapticsCase>& info) { return std::string(info.param.name); });

TEST(CollisionAudio, APropHitByRagdollPartsAgainAndAgainSoundsOnceAndNeverForOtherHits) {
  Street s;
  s.Load(R"({"name":"Bench","components":[{"type":"AudioSource","fields":{"_clip":"sounds/Coin","_playOnAwake":false}},
      {"type":"CollisionAudio"}]})");
  auto* audio = testkit::Get<game::CollisionAudio>(s.fx, "Road/Bench");
  auto* source = testkit::Get<engine::AudioSource>(s.fx, "Road/Bench");
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  // CollideWith is called directly, so no physics contact is needed. The crate has neither a body
  // nor a joint, and must leave both the flag and the sound untouched.
  audio->CollideWith(crate);
  EXPECT_FALSE(audio->isCollised());
  EXPECT_FALSE(source->isPlaying());

  engine::GameObject* spine = engine::GameObject::Create("Spine");
  spine->AddComponent<engine::Rigidbody>();
  engine::GameObject* arm = engine::GameObject::Create("Arm");
  arm->AddComponent<engine::Rigidbody>();
  // The joint, together with the body, is what sets the arm apart from the crate.
  arm->AddComponent<engine::ConfigurableJoint>();
  audio->CollideWith(arm);
  EXPECT_TRUE(audio->isCollised());
  EXPECT_TRUE(source->isPlaying());
  // Stopped by hand so that a second start would be visible; while the first sound was still
  // playing, isPlaying could not tell the two apart.
  source->Stop();
  audio->CollideWith(arm);
  audio->CollideWith(arm);
  EXPECT_FALSE(source->isPlaying()) << "it plays at most once";
}

}  // namespace
