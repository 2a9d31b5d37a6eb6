/*
 * Follows the playing state of sources and the number of busy voices as simulated frames go by,
 * without listening to the output. Each source sits on its own object, while all of them share one
 * voice pool in the audio system and one global pause in the listener. Time is advanced in steps
 * of 0.05 s, and a sound started between ticks hears nothing of its first frame, which is why many
 * expected positions are one step short of the time run. Clips are owned by the tests and must
 * outlive their sounds, except where a test frees one on purpose.
 */
#include "TestClips.h"

#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

using namespace engine;
using audiotest::SineClip;

namespace {

struct AudioSourceTest : ::testing::Test {
  testkit::WorldFixture fx;
  std::unique_ptr<AudioClip> half = SineClip(0.5f);
  std::unique_ptr<AudioClip> tenth = SineClip(0.1f);

  // Play on awake is turned off so that a sound starts only where a test asks for it.
  AudioSource* MakeSource(AudioClip* clip) {
    auto* go = GameObject::Create("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(clip);
    return s;
  }
};

TEST_F(AudioSourceTest, PlayLastsTheClipLengthOnUnscaledTime) {
  AudioSource* s = MakeSource(half.get());
  Time::SetTimeScale(0.0f);  // a paused game does not cut its sounds
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  fx.RunFor(0.25f, 0.05f);
  EXPECT_TRUE(s->isPlaying());
  // Five ticks ran, of which four were heard: 4 x 0.05 = 0.2 s.
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f) << "the starting frame has not yet played any of it";
  // Six more ticks bring the position to 0.5 s, exactly the clip's length, and the end must be
  // noticed there.
  fx.RunFor(0.3f, 0.05f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
  // The time scale is static, so it is put back to normal speed here.
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchSpeedsUp) {
  AudioSource* s = MakeSource(half.get());
  s->SetLoop(true);
  s->SetPitch(2.0f);
  s->Play();
  fx.RunFor(0.7f, 0.05f);  // 0.65 s heard at double speed: 1.3 s of clip
  EXPECT_TRUE(s->isPlaying());
  // 1.3 s of a 0.5 s clip is two full turns and 0.3 s.
  EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
  s->SetLoop(false);  // the playing clip ends at its next end
  // Three ticks at double speed add 0.3 s, which takes the position from 0.3 past the end at 0.5.
  fx.RunFor(0.15f, 0.05f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsOneShotsOverlapAndStopEndsEverything) {
  AudioSource* s = MakeSource(half.get());
  s->Play();
  fx.RunFor(0.2f, 0.05f);
  s->Play();
  fx.Tick(1, 0.05f);
  // The tick after the restart is again a starting frame, so the position is still zero.
  EXPECT_NEAR(s->time(), 0.0f, 1e-3f) << "Play restarts";
  s->PlayOneShot(tenth.get());
  s->PlayOneShot(tenth.get(), 0.5f);
  // The restarted clip and two one-shots: Play reused its place, while one-shots add up.
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 3);
  // Long enough for the 0.1 s one-shots but not for the 0.5 s clip.
  fx.RunFor(0.2f, 0.05f);
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 1) << "one-shots end by themselves";
  s->PlayOneShot(tenth.get());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);

  AudioSource* quiet = MakeSource(nullptr);
  quiet->PlayOneShot(tenth.get());
  EXPECT_TRUE(quiet->isPlaying()) << "a one-shot alone counts as playing";
  quiet->Play();  // no clip: nothing new starts
  // The one voice is the one-shot, which Play without a clip must leave alone.
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayResumes) {
  AudioSource* s = MakeSource(half.get());
  s->Play();
  fx.RunFor(0.2f, 0.05f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  fx.RunFor(1.0f, 0.05f);
  // Four ticks with the first unheard give 0.15 s, and the second spent paused adds nothing.
  EXPECT_NEAR(s->time(), 0.15f, 1e-3f);
  s->Play();  // on a paused source Play carries on rather than restarting
  EXPECT_TRUE(s->isPlaying());
  fx.RunFor(0.2f, 0.05f);
  // A resumed sound has no starting frame to lose: 0.15 plus all four ticks is 0.35 s.
  EXPECT_NEAR(s->time(), 0.35f, 1e-3f);
}

TEST_F(AudioSourceTest, GlobalPauseFreezesEverySoundIncludingNewOnes) {
  AudioSource* a = MakeSource(half.get());
  AudioSource* b = MakeSource(half.get());
  a->Play();
  fx.RunFor(0.2f, 0.05f);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  b->Play();
  fx.RunFor(2.0f, 0.05f);
  EXPECT_TRUE(a->isPlaying()) << "paused sounds still count as playing";
  EXPECT_TRUE(b->isPlaying());
  EXPECT_NEAR(a->time(), 0.15f, 1e-3f);
  // b was started during the pause and waits at its beginning.
  EXPECT_EQ(b->time(), 0.0f);
  AudioListener::SetPause(false);
  fx.RunFor(0.4f, 0.05f);
  // a reaches 0.15 + 0.4 = 0.55 s, past its end. b has its full 0.4 s, since its first frame
  // already went by during the pause.
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_NEAR(b->time(), 0.4f, 1e-3f);
}

TEST_F(AudioSourceTest, OneShotsDuringTheGlobalPauseAreDroppedNotHeldForTheResume) {
  AudioSource* steps = MakeSource(half.get());
  AudioListener::SetPause(true);
  // A level's worth of footsteps with the sound switched off: more than the voice pool.
  for (int i = 0; i < 2 * AudioSystem::kVoiceCount; ++i) {
    // Held one-shots would fill the pool here and start cutting each other, with a warning.
    steps->PlayOneShot(tenth.get());
    fx.Tick(1, 0.05f);
  }
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
  EXPECT_FALSE(steps->isPlaying());
  AudioListener::SetPause(false);
  fx.Tick(1, 0.05f);
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0) << "no burst of old steps at the resume";
  steps->PlayOneShot(tenth.get());
  EXPECT_TRUE(steps->isPlaying());
  // Warning lines begin with 'W', and none may appear: dropping a one-shot in a pause is normal.
  for (const auto& line : fx.logLines()) EXPECT_NE(line[0], 'W') << line;
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
  AudioSource* s = MakeSource(half.get());
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(tenth.get());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
  // Counts the lines so far, because each of the two refused calls below must add exactly one.
  size_t warnings = fx.logLines().size();
  s->Play();
  s->PlayOneShot(tenth.get());
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
  EXPECT_EQ(fx.logLines().size(), warnings + 2);

  s->SetPlayOnAwake(true);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying()) << "play on awake starts the clip when enabled";
  // The clip loops, so nothing but the destruction can free its voice.
  Destroy(s->gameObject());
  fx.Tick();
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
}

TEST_F(AudioSourceTest, AClipUnloadedWhilePlayingEndsItsSounds) {
  auto doomed = SineClip(1.0f);
  AudioSource* s = MakeSource(doomed.get());
  s->Play();
  s->PlayOneShot(doomed.get());
  fx.Tick();
  // Frees the clip while the source and a one-shot still refer to it. Barely any of its one second
  // has played, so the next tick must end both sounds because the clip is gone.
  doomed.reset();
  fx.Tick();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Get().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ManySoundsAtOnceCutTheOldestOnly) {
  AudioSource* main = MakeSource(half.get());
  // Looping keeps this sound from ending by itself, so it can only stop by being cut.
  main->SetLoop(true);
  main->Play();
  fx.Tick();
  AudioSource* s = MakeSource(nullptr);
  // With the looping sound, that is six more than the pool holds.
  for (int i = 0; i < AudioSystem::kVoiceCount + 5; ++i) s->PlayOneShot(half.get());
  EXPECT_EQ(AudioSystem::Get().activeVoices(), AudioSystem::kVoiceCount);
  EXPECT_FALSE(main->isPlaying()) << "the oldest sound made room";
  EXPECT_EQ(main->time(), 0.0f);
  int warnings = 0;
  for (const auto& l : fx.logLines()) warnings += l.find("sounds at once") != std::string::npos;
  // Six sounds were cut but only one warning is logged, so a busy scene does not flood the log.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
