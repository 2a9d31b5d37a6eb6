/*
 * Checks that the animation side follows the fight: health, triggers and the finish flag reach the
 * animator, the fighter's body sinks and rises, and animation events turn back into blows.
 * CharacterAnimation listens to its own fighter and to the enemy given by Init, and writes to the
 * animator given by SetAnimator. CharacterAnimator goes the other way and passes the model's
 * events on to the fighter. The rig makes the fighters enemies but leaves SetAnimator and the
 * animation's Init to each test.
 */
#include "FightFakes.h"

#include <game/fight/Character.h>
#include <game/fight/CharacterAnimation.h>
#include <game/fight/CharacterAnimator.h>

#include <engine/core/Transform.h>

using fighttest::Get;
using fighttest::Played;
using game::Character;
using game::CharacterAnimation;
using game::CharacterAnimator;

namespace {

// A monster with its animation beside it and its model (with the animator) below;
// the boss is a bare fighter.
struct Rig {
  testkit::WorldFixture fx;
  Character* glorm;
  Character* boss;
  CharacterAnimation* animation;
  CharacterAnimator* model;
  engine::Animator* animator;

  // The controller has to be written before the scene is loaded, because the scene's animator
  // refers to it by path.
  Rig() {
    fighttest::WriteFighterController(fx);
    fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"Glorm","id":"g","components":[
         {"type":"Character","id":"gc","fields":{"_maxHealth":100,"_damage":40}},
         {"type":"CharacterAnimation","fields":{"_fallHeightAtStun":2,"_fallDuration":0.5}}],
       "children":[{"name":"Model","components":[
         {"type":"Animator","fields":{"_controller":"animators/Fighter"}},
         {"type":"CharacterAnimator","fields":{"_character":"@gc"}}]}]},
      {"name":"Boss","components":[{"type":"Character","fields":{"_maxHealth":50,"_damage":30}}]}]})");
    glorm = Get<Character>(fx, "Glorm");
    boss = Get<Character>(fx, "Boss");
    animation = Get<CharacterAnimation>(fx, "Glorm");
    model = Get<CharacterAnimator>(fx, "Glorm/Model");
    animator = Get<engine::Animator>(fx, "Glorm/Model");
    glorm->Init(boss);
    boss->Init(glorm);
  }
  /// What one frame of the animator shows, then time for the state to settle.
  std::string Frame() {
    // The state is read after a single frame, before the extra time lets the animator move on.
    fx.Tick();
    std::string played = Played(animator);
    fx.RunFor(0.1f);
    return played;
  }
};

}  // namespace

TEST(CharacterAnimation, DrivesTheAnimatorParametersOfTheFight) {
  Rig r;
  ASSERT_EQ(r.model->Animator(), r.animator);
  r.animation->SetAnimator(r.model->Animator());
  // The health is written as soon as the animator is set, without waiting for a first hit.
  EXPECT_EQ(r.animator->GetInteger("Health"), 100);

  r.animation->PlayAttack();
  EXPECT_EQ(r.Frame(), "Attack");
  r.animation->PlayPowerAttack();
  EXPECT_EQ(r.Frame(), "PowerAttack");
  r.boss->Attack();
  EXPECT_EQ(r.animator->GetInteger("Health"), 70);
  EXPECT_EQ(r.Frame(), "Hit");

  // Only from here on does the animation follow the boss. The first blow of 40 takes the boss from
  // 50 to 10 and leaves the flag off; the second takes it to -30 and sets it.
  r.animation->Init(r.boss);
  r.glorm->Attack();
  EXPECT_FALSE(r.animator->GetBool("IsFinishAttack"));
  r.glorm->Attack();  // the boss is down
  EXPECT_TRUE(r.animator->GetBool("IsFinishAttack"));
  r.boss->Revive();
  EXPECT_FALSE(r.animator->GetBool("IsFinishAttack"));
  EXPECT_EQ(fighttest::ProblemCount(r.fx), 0) << "every parameter exists with the kind the fighters use";
}

TEST(CharacterAnimation, KeepsFollowingTheEnemyAfterADisableWithOneSubscription) {
  Rig r;
  r.animation->SetAnimator(r.animator);
  r.animation->Init(r.boss);
  r.animation->Init(r.boss);
  r.animation->SetEnabled(false);
  r.animation->SetEnabled(true);
  int finishFlags = 0;
  // Adds 1 only if the flag is already set when this handler runs. It subscribes last, after the
  // re-enable, so a sum of 1 means the animation had handled the stun by then.
  r.boss->Stunned.Subscribe([&] { finishFlags += r.animator->GetBool("IsFinishAttack"); });
  // The health must still arrive after the disable, so the animation listens to its own fighter
  // again as well.
  r.boss->Attack();
  EXPECT_EQ(r.animator->GetInteger("Health"), 70);
  r.glorm->Attack();
  r.glorm->Attack();
  EXPECT_TRUE(r.animator->GetBool("IsFinishAttack"));
  EXPECT_EQ(finishFlags, 1) << "the animation heard the stun before this later subscriber";

  // A new enemy replaces the old one: the old one's revive no longer counts.
  auto* other = engine::GameObject::Create("Other")->AddComponent<Character>();
  // The flag is left set on purpose: if the boss were still followed, its revive would clear it.
  r.animation->Init(other);
  r.boss->Revive();
  EXPECT_TRUE(r.animator->GetBool("IsFinishAttack"));
  // Far more than the new fighter's health, so it is stunned and its revive then clears the flag.
  other->TakeDamage(1000);
  other->Revive();
  EXPECT_FALSE(r.animator->GetBool("IsFinishAttack"));
}

TEST(CharacterAnimation, AStunnedFighterSinksAndARevivedOneRisesBackToWhereItStood) {
  Rig r;
  engine::Transform* t = r.glorm->transform();
  r.glorm->TakeDamage(100);
  // Half of the fall's 0.5 seconds, so the body is somewhere between 0 and -2; the bounds leave
  // the easing open.
  r.fx.RunFor(0.25f);
  EXPECT_LT(t->position().y, 0.0f);
  EXPECT_GT(t->position().y, -2.0f);
  // Revived halfway down: it goes back to its feet, not above them.
  r.glorm->Revive();
  // Longer than the move takes. The rise has to aim at the height where the fighter stood: adding
  // the full 2 to a half-finished fall would leave it in the air.
  r.fx.RunFor(0.6f);
  EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);

  r.glorm->TakeDamage(100);
  r.fx.RunFor(0.6f);
  EXPECT_NEAR(t->position().y, -2.0f, 1e-4f);
  r.glorm->Revive();
  r.fx.RunFor(0.6f);
  EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);

  // A revive of a fighter that never fell leaves it on the ground.
  r.glorm->Revive();
  r.fx.RunFor(0.6f);
  EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
}

TEST(CharacterAnimator, AnimationEventsStrikeThroughTheFighterAndAreIgnoredWithoutOne) {
  Rig r;
  int tries = 0, attacked = 0;
  r.model->TryAttack.Subscribe([&] { ++tries; });
  r.glorm->Attacked.Subscribe([&] { ++attacked; });
  // Animation events reach the model by method name.
  const engine::TypeInfo* type = r.model->typeInfo();
  // A true result means that the method was found under this name, so renaming it would break the
  // animations and fail here.
  ASSERT_TRUE(engine::TypeRegistry::Invoke(r.model, type, "StartAttack"));
  EXPECT_EQ(attacked, 1);
  EXPECT_EQ(r.boss->Health(), 50) << "the wind-up deals nothing";
  ASSERT_TRUE(engine::TypeRegistry::Invoke(r.model, type, "Attack"));
  EXPECT_EQ(r.boss->Health(), 10);
  EXPECT_EQ(tries, 1);

  // This model has neither a fighter nor an animator beside it; both events must pass without a
  // strike and without raising TryAttack.
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<CharacterAnimator>();
  int looseTries = 0;
  loose->TryAttack.Subscribe([&] { ++looseTries; });
  loose->StartAttack();
  loose->Attack();
  EXPECT_EQ(looseTries, 0);
  EXPECT_EQ(loose->Animator(), nullptr);
}
