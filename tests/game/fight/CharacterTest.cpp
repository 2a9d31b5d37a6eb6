/*
 * Checks the rules of a blow between two fighters: which events it raises, in what order, and what
 * it does to the health. Duel makes both fighters enemies of each other and writes their events
 * into one log, so a test can compare the order across both sides. Take returns the log and
 * empties it, so a comparison covers what happened since the previous Take.
 */
#include "FightFakes.h"

#include <game/fight/Character.h>

using fighttest::Get;
using game::Character;

namespace {

// Two fighters that face each other; each event of both lands in one log.
struct Duel {
  testkit::WorldFixture fx;
  Character* glorm = nullptr;
  Character* boss = nullptr;
  std::vector<std::string> log;

  Duel(int glormHealth, int glormDamage, int bossHealth, int bossDamage) {
    fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Glorm","components":[{"type":"Character","fields":{"_name":"Glorm","_maxHealth":)" +
                                 std::to_string(glormHealth) + R"(,"_damage":)" + std::to_string(glormDamage) +
                                 R"(}}]},
      {"name":"Boss","components":[{"type":"Character","fields":{"_name":"Boss","_maxHealth":)" +
                                 std::to_string(bossHealth) + R"(,"_damage":)" + std::to_string(bossDamage) +
                                 R"(}}]}]})");
    glorm = Get<Character>(fx, "Glorm");
    boss = Get<Character>(fx, "Boss");
    Record(glorm, "glorm");
    Record(boss, "boss");
    glorm->Init(boss);
    boss->Init(glorm);
  }

  // The name is copied into each callback, while the log is reached through this; a Duel must
  // therefore not be moved.
  void Record(Character* c, const std::string& who) {
    c->Attacked.Subscribe([this, who] { log.push_back(who + ".Attacked"); });
    c->FinishAttacked.Subscribe([this, who] { log.push_back(who + ".FinishAttacked"); });
    c->Hit.Subscribe([this, who](int d) { log.push_back(who + ".Hit(" + std::to_string(d) + ")"); });
    c->Stunned.Subscribe([this, who] { log.push_back(who + ".Stunned"); });
    c->Revived.Subscribe([this, who] { log.push_back(who + ".Revived"); });
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Character, StartsAtFullHealthAndAnnouncesEachBlowBeforeItLands) {
  Duel d(100, 30, 100, 10);
  EXPECT_EQ(d.boss->Health(), 100);
  EXPECT_EQ(d.boss->Name(), "Boss");
  d.glorm->Attack();
  EXPECT_EQ(d.Take(), (Log{"glorm.Attacked", "boss.Hit(30)"}));
  EXPECT_EQ(d.boss->Health(), 70);
  d.glorm->StartAttack();
  EXPECT_EQ(d.Take(), (Log{"glorm.Attacked"})) << "the wind-up deals nothing";
}

TEST(Character, AttackDoesNothingWithoutAnEnemyOrWhileStunned) {
  Duel d(10, 10, 100, 10);
  d.glorm->TakeDamage(10);
  // Drops the hit and the stun of the line above, so that the empty log below speaks for the
  // attack alone.
  d.Take();
  d.glorm->Attack();
  EXPECT_TRUE(d.Take().empty()) << "stunned";
  EXPECT_EQ(d.boss->Health(), 100);

  // The boss is not stunned, which leaves the missing enemy as the sole reason for doing nothing.
  d.boss->Init(nullptr);
  d.boss->Attack();
  EXPECT_TRUE(d.Take().empty()) << "no enemy";
}

// The boss's health runs from 10 to 0, -10 and -20. The blow that stuns is still an ordinary
// attack, the next one raises FinishAttacked in place of Attacked, and the third raises neither
// but still hurts.
TEST(Character, TheFirstBlowOnADownedEnemyIsTheFinishOnceAndDamageKeepsLanding) {
  Duel d(100, 10, 10, 5);
  d.glorm->Attack();
  EXPECT_EQ(d.Take(), (Log{"glorm.Attacked", "boss.Hit(10)", "boss.Stunned"}));
  d.glorm->Attack();
  EXPECT_EQ(d.Take(), (Log{"glorm.FinishAttacked", "boss.Hit(10)"}));
  d.glorm->Attack();
  EXPECT_EQ(d.Take(), (Log{"boss.Hit(10)"}));
  EXPECT_EQ(d.boss->Health(), -20);

  // A revived enemy is fought as before, but the finish never comes twice.
  d.boss->Revive();
  EXPECT_EQ(d.boss->Health(), 10);
  EXPECT_FALSE(d.boss->IsStunned());
  // The revive gives the boss 10 health again, so the first blow stuns it anew. The second would
  // be the finish, but the attacker has already used it, so only the hit is heard.
  d.glorm->Attack();
  d.glorm->Attack();
  EXPECT_EQ(d.Take(), (Log{"boss.Revived", "glorm.Attacked", "boss.Hit(10)", "boss.Stunned", "boss.Hit(10)"}));
}

TEST(Character, AnOverkillRaisesOneHitWithTheWholeDamageAndOneStun) {
  Duel d(5, 10, 100, 1000);
  d.boss->Attack();
  EXPECT_EQ(d.Take(), (Log{"boss.Attacked", "glorm.Hit(1000)", "glorm.Stunned"}));
  // 5 - 1000 = -995: health is not held at zero, and the hit reports the full damage rather than
  // the 5 that were left.
  EXPECT_EQ(d.glorm->Health(), -995);
  d.glorm->TakeDamage(1);
  EXPECT_EQ(d.Take(), (Log{"glorm.Hit(1)"})) << "stunned only once until revived";
  d.glorm->Revive();
  // The revive makes a new stun possible, and reaching exactly 0 is enough for it.
  d.glorm->TakeDamage(5);
  EXPECT_EQ(d.Take(), (Log{"glorm.Revived", "glorm.Hit(5)", "glorm.Stunned"}));
}

namespace {

// Changes the damage on the attacker's side, in whole numbers: 9 / 2 gives 4.
class HalfStrength : public Character {
  ENGINE_TYPE(HalfStrength)
 public:
  int AffectDamage(int damage) override { return damage / 2; }
};

}  // namespace

// Needed because the scene below creates the fighter by this type name.
ENGINE_REGISTER_COMPONENT(HalfStrength)

TEST(Character, BlowsDealWhatAffectDamageMakesOfTheBaseDamage) {
  testkit::WorldFixture fx;
  fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
    {"name":"A","components":[{"type":"HalfStrength","fields":{"_maxHealth":10,"_damage":9}}]},
    {"name":"B","components":[{"type":"Character","fields":{"_maxHealth":10,"_damage":1}}]}]})");
  auto* a = Get<Character>(fx, "A");
  auto* b = Get<Character>(fx, "B");
  a->Init(b);
  a->Attack();
  // 10 - 4 = 6; the base damage of 9 would have left 1.
  EXPECT_EQ(b->Health(), 6);
}
