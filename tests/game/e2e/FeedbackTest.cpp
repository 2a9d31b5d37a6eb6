// The shipped Level1 as the player meets it: the pick-ups, reincarnations, footsteps and
// blows play their particles and sounds, and the fighters' health bars show in the fight.
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/fight/AudioPlayable.h>
#include <game/fight/CharacterHealthView.h>
#include <game/fight/ParticlePlayable.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "E2eKit.h"

namespace {

// What an effect's object is, from its shipped name.
std::string Moment(const std::string& name) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: any name beginning with Growth counts, and one with Growth further in does not.
  if (name.rfind("Growth", 0) == 0) return "pick-up";
  if (name.rfind("ReincarnationBurst", 0) == 0) return "reincarnation";
  if (name == "Model") return "step";
  // Names without a rule pass through unchanged, so the lists the test expects must spell these
  // objects' names exactly.
  return name;  // AttackFx, FinishFx, StunFx, Voice
}

}  // namespace

// Samples the world at every step of a whole level, collecting in two sets which moments ever
// showed particles and which ever sounded, and compares the sets with the expected moments after
// the fight. Sampling throughout is needed because an effect may be over long before the run ends.
TEST(ShippedFeedback, Level1ShowsAndSoundsItsMomentsAndTheHealthBarsInTheFight) {
  testkit::WorldFixture fx(true);
  game::Autoplay run(fx.world(), e2e::Options());
  ASSERT_TRUE(run.Start());
  std::set<std::string> seen, heard;
  bool barsHiddenOnTheRoad = true;
  auto look = [&] {
    // Playing is not enough to count as seen: the system must have live particles at that instant.
    for (auto* p : fx.world().FindObjectsOfType<game::ParticlePlayable>())
      if (p->IsPlaying() && p->particleSystem()->particleCount() > 0) seen.insert(Moment(p->gameObject()->name()));
    // Pick-ups and coins play their own particle systems.
    for (auto* ps : fx.world().FindObjectsOfType<engine::ParticleSystem>())
      if (ps->isPlaying() && ps->particleCount() > 0) seen.insert(Moment(ps->gameObject()->name()));
    for (auto* s : fx.world().FindObjectsOfType<engine::AudioSource>())
      if (s->isPlaying()) heard.insert(Moment(s->gameObject()->name()));
  };
  // StepUntil evaluates this condition before each step, so it doubles as the per-frame sampler.
  // The bars are checked only between the level's start and the fight's start; one visible group
  // in that window clears the flag for good.
  ASSERT_TRUE(e2e::StepUntil(run, [&] {
    look();
    if (run.level().levelStarted() && !run.level().Saw("FightStarted")) {
      for (auto* g : fx.world().FindObjectsOfType<engine::CanvasGroup>())
        if (g->gameObject()->name() == "HealthBars" && g->alpha() > 0) barsHiddenOnTheRoad = false;
    }
    return run.level().Saw("FightEnded");
  }, 90));
  // Thirty more steps of 1/30 s are one second of game time, which catches effects that are still
  // to come when the fight ends.
  for (int i = 0; i < 30; ++i) {
    run.Step();
    look();
  }
  EXPECT_TRUE(barsHiddenOnTheRoad);
  for (const char* m : {"pick-up", "reincarnation", "AttackFx", "FinishFx", "StunFx"})
    EXPECT_TRUE(seen.count(m)) << m << " showed no particles";
  for (const char* m : {"pick-up", "reincarnation", "step", "Voice"}) EXPECT_TRUE(heard.count(m)) << m << " was silent";

  // The set makes the order in which the views are found irrelevant.
  std::set<std::string> names;
  for (auto* view : fx.world().FindObjectsOfType<game::CharacterHealthView>()) {
    names.insert(view->NameText());
    // The alpha that hides or shows a bar belongs to a group found through the view's parents, not
    // to the view's own text.
    auto* group = view->GetComponentInParent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "shown in the fight";
  }
  EXPECT_EQ(names, (std::set<std::string>{"Rex", "Brute"}));
  EXPECT_EQ(fx.errorCount(), 0);
}
