// The moments the player should see and hear: a blow, a pick-up and a reincarnation each
// set a real particle effect playing and take a voice of the world's audio.
#include "MonsterRig.h"

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/particles/ParticleSystem.h>
#include <game/fight/Character.h>
#include <game/fight/ParticlePlayable.h>
#include <game/world/IncreaseableObject.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace monstertest;

namespace {

// Copies a real sound file into the test's own content, read as binary so that no byte is altered,
// and adds the clip asset that points at it. Scenes name the clip as sounds/Pop.
void WriteSound(testkit::WorldFixture& fx) {
  std::ifstream wav(std::string(GLORM_CONTENT_DIR) + "/sounds/pop.wav", std::ios::binary);
  std::stringstream bytes;
  bytes << wav.rdbuf();
  fx.content().Write("sounds/pop.wav", bytes.str());
  fx.content().Write("sounds/Pop.json", R"({"kind":"asset","type":"AudioClip","fields":{"_file":"sounds/pop.wav"}})");
}

// A short burst that plays only when asked, and a sound beside it.
std::string Effect(const std::string& name, const std::string& id, bool selfDestroying = false) {
  // The id is a prefix: hit yields hitSystem, hitFx, hitSource and hitSound, and the scenes refer
  // to those names. Particles come only from the burst of 12, since the steady rate is 0. With
  // selfDestroying the stop action changes and the sound plays as soon as the object appears; the
  // particle system still has to be told to play.
  return R"({"name":")" + name + R"(","components":[
     {"type":"ParticleSystem","id":")" + id + R"(System","fields":{"_playOnAwake":false,"_looping":false,"_duration":0.3,"_rateOverTime":0,
       "_startLifetime":{"min":0.5,"max":0.5},"_maxParticles":20,"_stopAction":)" +
         (selfDestroying ? "2" : "0") + R"(,"_bursts":[{"time":0,"count":12,"cycles":1,"interval":0.01}]}},
     {"type":"ParticlePlayable","id":")" + id + R"(Fx"},
     {"type":"AudioSource","id":")" + id + R"(Source","fields":{"_clip":"sounds/Pop","_playOnAwake":)" + (selfDestroying ? "true" : "false") + R"(}},
     {"type":"AudioPlayable","id":")" + id + R"(Sound"}]})";
}

// One reading of the world, taken before and after the event so that the two can be compared.
struct Heard {
  int playingSystems = 0;
  int particles = 0;
  int voices = 0;
};

// Counts across the whole world, not one effect, so a stray effect would show up in the numbers as
// well. Voices come from the audio system itself, which proves that a sound is really playing and
// was not merely asked for.
Heard Look(testkit::WorldFixture& fx) {
  Heard p;
  for (auto* ps : fx.world().FindObjectsOfType<engine::ParticleSystem>()) {
    if (ps->isPlaying()) ++p.playingSystems;
    p.particles += ps->particleCount();
  }
  p.voices = engine::AudioSystem::Get().activeVoices();
  return p;
}

}  // namespace

// Each case brings its own scene and its own trigger, while the checks around them are shared:
// silence first, then exactly one playing system and one voice.
TEST(FeedbackEffects, ABlowAndAPickUpShowParticlesAndMakeSound) {
  struct Case {
    const char* moment;
    std::function<void(testkit::WorldFixture&)> load;
    std::function<void(testkit::WorldFixture&)> cause;
  } cases[] = {
      {"blow",
       [](testkit::WorldFixture& fx) {
         // The attack is wired to the playable wrappers, hitFx and hitSound, whereas the pick-up
         // below refers directly to the particle system and the audio source.
         LoadScene(fx, R"({"kind":"scene","objects":[
           {"name":"Glorm","components":[{"type":"Character","fields":{"_maxHealth":10,"_damage":3}},
              {"type":"CharacterEffects","fields":{"_attackParticle":"@hitFx"}},
              {"type":"CharacterAudio","fields":{"_audioSource":"@hitSound"}}],
            "children":[)" + Effect("Hit", "hit") + R"(]},
           {"name":"Boss","components":[{"type":"Character","fields":{"_maxHealth":10}}]}]})");
       },
       [](testkit::WorldFixture& fx) {
         auto* glorm = Get<game::Character>(fx, "Glorm");
         // The opponent is handed over first, so that the attack has someone to strike.
         glorm->Init(Get<game::Character>(fx, "Boss"));
         glorm->Attack();
       }},
      {"pick-up",
       [](testkit::WorldFixture& fx) {
         // The pick-up plays its own burst and sound (only its body goes when collected).
         LoadScene(fx, R"({"kind":"scene","objects":[
           {"name":"Growth","components":[{"type":"IncreaseableObject",
              "fields":{"_particle":"@popSystem","_audioSource":"@popSource","_addingSize":0.1}}]},
           )" + Effect("GrowthBurst", "pop") + "]}");
       },
       [](testkit::WorldFixture& fx) { EXPECT_FLOAT_EQ(Get<game::IncreaseableObject>(fx, "Growth")->Collect(), 0.1f); }},
  };
  for (auto& c : cases) {
    // A new fixture for each case keeps the particles and voices of the blow from being counted
    // for the pick-up.
    testkit::WorldFixture fx;
    // Written before the scene loads, because the audio source in it names the clip.
    WriteSound(fx);
    c.load(fx);
    // Anything that plays by itself has two frames to begin, so the zeros below show that the
    // later effect comes from the trigger alone.
    fx.Tick(2);
    Heard before = Look(fx);
    EXPECT_EQ(before.playingSystems, 0) << c.moment;
    EXPECT_EQ(before.voices, 0) << c.moment;
    c.cause(fx);
    fx.Tick(2);
    Heard after = Look(fx);
    EXPECT_EQ(after.playingSystems, 1) << c.moment;
    EXPECT_GT(after.particles, 0) << c.moment;
    EXPECT_EQ(after.voices, 1) << c.moment;
    // Catches problems that were only logged, such as a reference in the scene that did not
    // resolve to anything.
    EXPECT_EQ(fx.errorCount(), 0) << c.moment;
  }
}

// Unlike the blow and the pick-up, the effect here is no part of the scene: it is created from a
// template when the monster changes shape, and has to clean up after itself.
TEST(FeedbackEffects, AReincarnationSpawnsABurstThatSoundsAndThenRemovesItself) {
  MonsterRig m(0.5f, {0.3f, 1.0f, 2.0f}, R"(,{"type":"ReincarnationEffects","fields":{"_turnOnEffectsMode":0,
                                                "_particleTemplate":"templates/Burst"}})",
               "", [](testkit::WorldFixture& fx) {
                 // The burst's audio source names the clip, so the sound is written along with the
                 // template.
                 WriteSound(fx);
                 fx.content().Write("templates/Burst.json",
                                    R"({"kind":"template","root":)" + Effect("Burst", "burst", true) + "}");
               });
  m.fx.Tick(2);
  EXPECT_EQ(Look(m.fx).voices, 0);
  // From 0.5 the size goes to 1.1, past the second threshold of 1.0 but short of 2.0, so there is
  // a single reincarnation and a single burst.
  m.increaser->Increase(0.6f);
  m.fx.Tick(2);
  Heard p = Look(m.fx);
  EXPECT_EQ(p.playingSystems, 1);
  EXPECT_GT(p.particles, 0);
  EXPECT_EQ(p.voices, 1);
  // The burst lasts 0.3 s and its particles live 0.5 s, so the effect is over after about 0.8 s.
  // The longer wait leaves room for the removal.
  m.fx.RunFor(1.5f);
  // Effect puts one ParticlePlayable on the object it describes, so finding none means that the
  // whole object has gone, not just its particles.
  EXPECT_TRUE(m.fx.world().FindObjectsOfType<game::ParticlePlayable>().empty()) << "the spent burst is gone";
  EXPECT_EQ(Look(m.fx).voices, 0);
}
