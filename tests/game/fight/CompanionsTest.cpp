/*
 * Checks the parts that accompany a fighter: sound, particles and the health bar. They change
 * nothing in the fight and act on the fighter's events alone. The sound and particles belong to
 * the fighter on their own object, while the health view takes its fighter from a container and
 * switches when the container gets another. Probes that count their plays stand in for real sounds
 * and particles.
 */
#include "FightFakes.h"

#include <game/fight/Character.h>
#include <game/fight/CharacterAudio.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterEffects.h>
#include <game/fight/CharacterHealthView.h>

#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

using fighttest::Get;
using fighttest::PlayableProbe;
using game::Character;

TEST(CharacterAudioAndEffects, PlayOnTheFightersMomentsAndSkipWhatIsNotSet) {
  testkit::WorldFixture fx;
  fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
    {"name":"Glorm","components":[
       {"type":"Character","fields":{"_maxHealth":10,"_damage":10}},
       {"type":"CharacterAudio","fields":{"_audioSource":"@sound"}},
       {"type":"CharacterEffects","fields":{"_attackParticle":"@attack","_finishAttackParticle":"@finish",
                                            "_stunParticle":"@stun"}}]},
    {"name":"Boss","components":[{"type":"Character","fields":{"_maxHealth":10,"_damage":10}},
                                 {"type":"CharacterAudio"},{"type":"CharacterEffects"}]},
    {"name":"Fx","children":[
      {"name":"Sound","components":[{"type":"PlayableProbe","id":"sound"}]},
      {"name":"Attack","components":[{"type":"PlayableProbe","id":"attack"}]},
      {"name":"Finish","components":[{"type":"PlayableProbe","id":"finish"}]},
      {"name":"Stun","components":[{"type":"PlayableProbe","id":"stun"}]}]}]})");
  auto* glorm = Get<Character>(fx, "Glorm");
  auto* boss = Get<Character>(fx, "Boss");
  glorm->Init(boss);
  boss->Init(glorm);
  // Looks the probe up at each call, so the number is the current one.
  auto plays = [&](const char* name) { return Get<PlayableProbe>(fx, std::string("Fx/") + name)->plays; };

  // Damage 10 against health 10: this blow stuns the boss and counts as an attack, and the next is
  // the finish. The sound plays for both, the two particles once each.
  glorm->Attack();  // boss down
  glorm->Attack();  // the finish
  EXPECT_EQ(plays("Sound"), 2);
  EXPECT_EQ(plays("Attack"), 1);
  EXPECT_EQ(plays("Finish"), 1);
  EXPECT_EQ(plays("Stun"), 0) << "the boss was stunned, not this fighter";
  boss->Revive();
  // Its companions have nothing assigned and must pass over the attack quietly. The blow also
  // takes the monster from 10 to 0, which plays the monster's stun particle.
  boss->Attack();  // the boss has neither sound nor particles set
  EXPECT_EQ(plays("Stun"), 1);

  fighttest::Find(fx, "Glorm")->SetActive(false);
  // The monster is still down from the boss's blow, so it has to be revived before another stun
  // can be raised. The fighter still takes the damage while inactive; the count stays at 1 because
  // its companions no longer listen.
  glorm->Revive();
  glorm->TakeDamage(10);
  EXPECT_EQ(plays("Stun"), 1) << "disabled companions stop listening";
}

namespace {

// A boss in a container and a health view that watches that container. The view's eased value and
// the elements it draws on are both kept, so a test can tell a wrong value from one that was not
// passed on.
struct HealthBar {
  testkit::WorldFixture fx;
  game::CharacterHealthView* view;
  engine::Animator* viewAnimator;
  Character* boss;
  engine::UIImage* fill;
  engine::Text* name;
  engine::Text* health;

  HealthBar() {
    // Written before the scene is loaded, because the view's animator uses this controller.
    fighttest::WriteFighterController(fx);
    fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"BossContainer","components":[{"type":"CharacterContainer","id":"cc"}],
       "children":[{"name":"Boss","components":[{"type":"Character","fields":{"_name":"Kong","_maxHealth":100}}]}]},
      {"name":"Hud","components":[{"type":"RectTransform"},{"type":"Canvas"},
         {"type":"Animator","id":"anim","fields":{"_controller":"animators/Fighter"}},
         {"type":"CharacterHealthView","fields":{"_characterContainer":"@cc","_fillDuration":0.5,"_animator":"@anim",
            "_name":"@name","_health":"@health","_healthProgress":"@fill"}}],
       "children":[{"name":"Name","components":[{"type":"RectTransform"},{"type":"Text","id":"name"}]},
                   {"name":"Health","components":[{"type":"RectTransform"},{"type":"Text","id":"health"}]},
                   {"name":"Fill","components":[{"type":"RectTransform"},
                      {"type":"UIImage","id":"fill","fields":{"_type":2,"_fillMethod":0}}]}]}]})");
    view = Get<game::CharacterHealthView>(fx, "Hud");
    viewAnimator = Get<engine::Animator>(fx, "Hud");
    boss = Get<Character>(fx, "BossContainer/Boss");
    fill = Get<engine::UIImage>(fx, "Hud/Fill");
    name = Get<engine::Text>(fx, "Hud/Name");
    health = Get<engine::Text>(fx, "Hud/Health");
    // Being a child of the container is not enough: this call announces the boss. It comes after
    // the load, when the view is there to hear it.
    Get<game::CharacterContainer>(fx, "BossContainer")->Init(boss);
  }
};

}  // namespace

TEST(CharacterHealthView, EasesTheFillToTheHealthFractionAndShowsTheHealth) {
  HealthBar h;
  EXPECT_EQ(h.view->NameText(), "Kong");
  EXPECT_EQ(h.name->text(), "Kong");
  EXPECT_EQ(h.health->text(), "100") << "shown from the start, not only after the first hit";
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 1.0f);

  // 100 - 25 leaves 75, so the fill has to end at 0.75. The text changes at once, while the fill
  // takes 0.5 seconds.
  h.boss->TakeDamage(25);
  EXPECT_EQ(h.view->HealthText(), "75");
  h.fx.Tick();
  EXPECT_EQ(fighttest::Played(h.viewAnimator), "Shake");
  // About halfway through the easing, so the fill must have left 1 without having reached 0.75.
  h.fx.RunFor(0.25f);
  EXPECT_GT(h.view->FillAmount(), 0.75f) << "still easing";
  EXPECT_LT(h.view->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(h.fill->fillAmount(), h.view->FillAmount()) << "the bar draws what the view eases";
  h.fx.RunFor(0.3f);
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(h.fill->fillAmount(), 0.75f);
  EXPECT_EQ(h.health->text(), "75");

  // An overkill shows the negative health but never a negative fill.
  h.boss->TakeDamage(1000);
  h.fx.RunFor(0.6f);
  EXPECT_EQ(h.view->HealthText(), "-925");
  EXPECT_EQ(h.health->text(), "-925");
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(h.fill->fillAmount(), 0.0f);

  h.boss->Revive();
  h.fx.RunFor(0.6f);
  EXPECT_EQ(h.view->HealthText(), "100");
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(h.fill->fillAmount(), 1.0f);
}

TEST(CharacterHealthView, FollowsOnlyTheLatestFighterOfItsContainer) {
  HealthBar h;
  auto* second = engine::GameObject::Create("Second")->AddComponent<Character>();
  // The new fighter has the default health, which the last check shows to be 100, since one point
  // of damage leaves 99.
  h.boss->transform()->parent()->gameObject()->GetComponent<game::CharacterContainer>()->Init(second);
  // The boss would now show 50. The view must have dropped its hits when the container took the
  // second fighter.
  h.boss->TakeDamage(50);
  EXPECT_EQ(h.view->HealthText(), std::to_string(second->Health())) << "the replaced fighter's hits are not shown";
  second->TakeDamage(1);
  EXPECT_EQ(h.view->HealthText(), "99");
}
