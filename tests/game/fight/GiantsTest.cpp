// The giants' background fight: one model per side picked at load, the two set against
// each other, and the loop of blows that their attack animation's events drive.
#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <game/fight/Gigant.h>
#include <game/fight/GigantAnimation.h>
#include <game/fight/GigantBattler.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

using testkit::Find;
using testkit::Get;

namespace {

// Fifty frames make a second, so Punch's events at 0.1 s and 0.5 s come about 5 and 25 frames into
// the clip.
constexpr float Dt = 0.02f;

// Idle until "Attack"; the attack raises its wind-up and its blow, then goes back to idle;
// "Hit" interrupts anything. The attack also slides the model forward (root motion).
const char* Controller = R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{"name":"Giant",
  "parameters":[{"name":"Attack","type":"Bool"},{"name":"Hit","type":"Trigger"}],
  "clips":[{"name":"Idle","length":1,"loop":true,"curves":[]},
           {"name":"Punch","length":1,"loop":false,
            "curves":[{"path":"","property":"localPosition.z","keys":[{"time":0,"value":0},{"time":1,"value":3}]}],
            "events":[{"time":0.1,"functionName":"StartAttack"},{"time":0.5,"functionName":"Attack"}]},
           {"name":"Flinch","length":0.4,"loop":false,"curves":[]}],
  "layers":[{"name":"Base","defaultState":"Idle",
    "anyStateTransitions":[{"destination":"Flinch","conditions":[{"mode":"If","parameter":"Hit"}],"duration":0.05}],
    "states":[
      {"name":"Idle","clip":"Idle","transitions":[{"destination":"Punch","conditions":[{"mode":"If","parameter":"Attack"}],"duration":0.05}]},
      {"name":"Punch","clip":"Punch","transitions":[{"destination":"Idle","hasExitTime":true,"exitTime":1,"duration":0.05}]},
      {"name":"Flinch","clip":"Flinch","transitions":[{"destination":"Idle","hasExitTime":true,"exitTime":1,"duration":0.05}]}]}]}})";

// Every model is written inactive, so one found active after the load was switched on by the
// battle itself. The Gigant component's id is the name plus "G": "L1" gives "L1G", which the
// battler's list refers to as "@L1G".
std::string Giant(const std::string& name, float x) {
  return R"({"name":")" + name + R"(","id":")" + name + R"(","active":false,"position":[)" + std::to_string(x) +
         R"(,0,0],"components":[{"type":"Gigant","id":")" + name + R"(G"},
           {"type":"Animator","fields":{"_controller":"animators/Giant"}},{"type":"GigantAnimation"}]})";
}

// Three models on the left, two on the right.
void LoadBattle(testkit::WorldFixture& fx) {
  // The controller is written first because the giants' animators name it while the scene loads.
  fx.content().Write("animators/Giant.json", Controller);
  fx.content().Write("scenes/Test.json", R"({"kind":"scene","objects":[{"name":"Battle","components":[
      {"type":"GigantBattler","fields":{"_leftGigants":["@L1G","@L2G","@L3G"],"_rightGigants":["@R1G","@R2G"]}}],
      "children":[)" + Giant("L1", -10) + "," + Giant("L2", -10) + "," + Giant("L3", -10) + "," +
                                               Giant("R1", 10) + "," + Giant("R2", 10) + "]}]}");
  std::string error;
  // A fatal assert needs a void function and ends only this helper, not the test that called it.
  ASSERT_TRUE(fx.world().LoadSceneNow("Test", &error)) << error;
}

// "Attack" is a Bool and not a trigger, so it can be read on any frame until it is cleared.
bool Attacking(game::Gigant* g) { return g->GetComponent<engine::Animator>()->GetBool("Attack"); }

}  // namespace

// Repeats the load with twelve seeds and a fresh world each time. Three models against two allow
// six pairs, and the set collects the ones that came up.
TEST(GigantBattler, ShowsExactlyOneGiantPerSideAndTheyFaceEachOtherAsEnemies) {
  std::set<std::string> pairs;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    testkit::WorldFixture fx;
    // The seed has to be set before the load, because the pick is made during it.
    engine::Random::InitState(seed);
    LoadBattle(fx);
    fx.Tick(1, Dt);
    auto* battler = Get<game::GigantBattler>(fx, "Battle");
    int left = 0, right = 0;
    // activeSelf() adds 0 or 1, so each sum is the number of models shown on that side.
    for (const char* n : {"L1", "L2", "L3"}) left += Find(fx, std::string("Battle/") + n)->activeSelf();
    for (const char* n : {"R1", "R2"}) right += Find(fx, std::string("Battle/") + n)->activeSelf();
    ASSERT_EQ(left, 1) << "seed " << seed;
    ASSERT_EQ(right, 1) << "seed " << seed;
    game::Gigant* l = battler->CurrentLeft();
    game::Gigant* r = battler->CurrentRight();
    EXPECT_EQ(l->Enemy(), r);
    EXPECT_EQ(r->Enemy(), l);
    EXPECT_TRUE(Attacking(l)) << "the left one strikes first";
    // The joined names identify the pair, for instance "L2R1".
    pairs.insert(l->gameObject()->name() + r->gameObject()->name());
  }
  EXPECT_GT(pairs.size(), 1u) << "a load may show another pair";
}

// Reads both attack flags after every frame and writes one letter whenever a flag rises, so the
// order of blows ends up as a string such as "LRLRL".
TEST(Gigant, TheBlowEventsMakeTheTwoTakeTurnsAndTheModelsStayInPlace) {
  testkit::WorldFixture fx;
  LoadBattle(fx);
  auto* battler = Get<game::GigantBattler>(fx, "Battle");
  game::Gigant* giants[2] = {battler->CurrentLeft(), battler->CurrentRight()};
  const engine::Vector3 start[2] = {giants[0]->transform()->position(), giants[1]->transform()->position()};
  std::string turns;
  // Both start as false, so a left attack already raised by the first tick still counts as the
  // opening turn.
  bool was[2] = {false, false};
  for (int frame = 0; frame < 500; ++frame) {  // 10 s
    fx.Tick(1, Dt);
    for (int side = 0; side < 2; ++side) {
      const bool now = Attacking(giants[side]);
      // Only the change from false to true counts; a flag that stays up for many frames adds a
      // single letter.
      if (now && !was[side]) turns += side == 0 ? 'L' : 'R';
      was[side] = now;
      // Punch moves its root by up to 3 units along z, so root motion that reached the transform
      // would soon exceed this tolerance.
      ASSERT_NEAR(engine::Vector3::Distance(giants[side]->transform()->position(), start[side]), 0.0f, 1e-4f)
          << "frame " << frame;
    }
  }
  // The length is checked first, since an empty string would pass the loop below without comparing
  // anything.
  ASSERT_GE(turns.size(), 5u) << turns;
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i], i % 2 == 0 ? 'L' : 'R') << turns;
  EXPECT_EQ(fx.errorCount(), 0);
}
