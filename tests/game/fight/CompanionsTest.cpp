#include "FightFakes.h"

#include <game/fight/Character.h>
#include <game/fight/CharacterAudio.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterEffects.h>
#include <game/fight/CharacterHealthView.h>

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
  auto plays = [&](const char* name) { return Get<PlayableProbe>(fx, std::string("Fx/") + name)->plays; };

  glorm->Attack();  // boss down
  glorm->Attack();  // the finish
  EXPECT_EQ(plays("Sound"), 2);
  EXPECT_EQ(plays("Attack"), 1);
  EXPECT_EQ(plays("Finish"), 1);
  EXPECT_EQ(plays("Stun"), 0) << "the boss was stunned, not this fighter";
  boss->Revive();
  boss->Attack();  // the boss has neither sound nor particles set
  EXPECT_EQ(plays("Stun"), 1);

  fighttest::Find(fx, "Glorm")->SetActive(false);
  glorm->Revive();
  glorm->TakeDamage(10);
  EXPECT_EQ(plays("Stun"), 1) << "disabled companions stop listening";
}

namespace {

struct HealthBar {
  testkit::WorldFixture fx;
  game::CharacterHealthView* view;
  engine::Animator* viewAnimator;
  Character* boss;

  HealthBar() {
    fighttest::WriteFighterController(fx);
    fighttest::LoadScene(fx, R"({"kind":"scene","objects":[
      {"name":"BossContainer","components":[{"type":"CharacterContainer","id":"cc"}],
       "children":[{"name":"Boss","components":[{"type":"Character","fields":{"_name":"Kong","_maxHealth":100}}]}]},
      {"name":"Hud","components":[{"type":"Animator","id":"anim","fields":{"_controller":"animators/Fighter"}},
         {"type":"CharacterHealthView","fields":{"_characterContainer":"@cc","_fillDuration":0.5,"_animator":"@anim"}}]}]})");
    view = Get<game::CharacterHealthView>(fx, "Hud");
    viewAnimator = Get<engine::Animator>(fx, "Hud");
    boss = Get<Character>(fx, "BossContainer/Boss");
    Get<game::CharacterContainer>(fx, "BossContainer")->Init(boss);
  }
};

}  // namespace

TEST(CharacterHealthView, EasesTheFillToTheHealthFractionAndShowsTheHealth) {
  HealthBar h;
  EXPECT_EQ(h.view->NameText(), "Kong");
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 1.0f);

  h.boss->TakeDamage(25);
  EXPECT_EQ(h.view->HealthText(), "75");
  h.fx.Tick();
  EXPECT_EQ(fighttest::Played(h.viewAnimator), "Shake");
  h.fx.RunFor(0.25f);
  EXPECT_GT(h.view->FillAmount(), 0.75f) << "still easing";
  EXPECT_LT(h.view->FillAmount(), 1.0f);
  h.fx.RunFor(0.3f);
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 0.75f);

  // An overkill shows the negative health but never a negative fill.
  h.boss->TakeDamage(1000);
  h.fx.RunFor(0.6f);
  EXPECT_EQ(h.view->HealthText(), "-925");
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 0.0f);

  h.boss->Revive();
  h.fx.RunFor(0.6f);
  EXPECT_EQ(h.view->HealthText(), "100");
  EXPECT_FLOAT_EQ(h.view->FillAmount(), 1.0f);
}

TEST(CharacterHealthView, FollowsOnlyTheLatestFighterOfItsContainer) {
  HealthBar h;
  auto* second = engine::GameObject::Create("Second")->AddComponent<Character>();
  h.boss->transform()->parent()->gameObject()->GetComponent<game::CharacterContainer>()->Init(second);
  h.boss->TakeDamage(50);
  EXPECT_EQ(h.view->HealthText(), std::to_string(second->Health())) << "the replaced fighter's hits are not shown";
  second->TakeDamage(1);
  EXPECT_EQ(h.view->HealthText(), "99");
}
