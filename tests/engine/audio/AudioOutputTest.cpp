/*
 * Measures what the mixer really produces by rendering it into memory and comparing RMS levels
 * with those of a known sine. The fixture opens the loopback output and prepares one source, and
 * each test then changes volume, pause, mute or position and renders again. Component changes are
 * followed by a tick, which carries them to the output, and then by a discarded render, which lets
 * the fade finish. The last two tests stand apart: one opens a real device or its fallback, the
 * other checks mixer group parents.
 */
#include "TestClips.h"

#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// Per channel, over both.
double Rms(const std::vector<float>& stereo) {
  // Dividing by the samples of both channels gives the level of one: a 0.5 sine playing equally in
  // both measures 0.354, not twice that.
  double sum = 0;
  for (float v : stereo) sum += double(v) * v;
  return std::sqrt(sum / stereo.size());
}

// The source keeps only a plain pointer to the clip, so the fixture owns it for the length of the
// test.
struct LoopbackTest : ::testing::Test {
  testkit::WorldFixture fx;
  std::unique_ptr<AudioClip> sine = audiotest::SineClip(1.0f, 0.5f);
  AudioSource* source = nullptr;

  void SetUp() override {
    // Opened before the source exists. A failed ASSERT here skips the test body, which would
    // otherwise use a null source.
    ASSERT_EQ(AudioSystem::Get().Open(AudioOutput::Loopback), AudioOutput::Loopback);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(sine.get());
  }

  // 0.1 s: a whole number of 440 Hz periods.
  double RenderRms(int frames = 4410) {
    std::vector<float> out(frames * 2);
    EXPECT_TRUE(AudioSystem::Get().RenderLoopback(out.data(), frames));
    return Rms(out);
  }
  // Changes fade in over the mixer's next update rather than cutting in mid-sample.
  double SettledRms() {
    // This first block holds the fade, so its level is thrown away.
    RenderRms(2048);
    return RenderRms();
  }
};

// The expected RMS of the fixture's sine, whose peak is 0.5: about 0.354.
const double kSineRms = 0.5 / std::sqrt(2.0);

TEST_F(LoopbackTest, AKnownSineRendersAtItsLevel) {
  EXPECT_LT(RenderRms(), 1e-6) << "silence before anything plays";
  source->Play();
  EXPECT_NEAR(RenderRms(), kSineRms, kSineRms * 0.02);
}

TEST_F(LoopbackTest, GainIsTheProductOfSourceGroupsAndMaster) {
  AudioMixerGroup master, sfx;
  master.SetVolume(0.8f);
  sfx.SetVolume(0.5f);
  sfx.SetParent(&master);
  EXPECT_FLOAT_EQ(sfx.effectiveVolume(), 0.4f);
  source->SetOutputAudioMixerGroup(&sfx);
  source->SetVolume(0.5f);
  AudioListener::SetVolume(0.5f);
  source->Play();
  fx.Tick();  // changes reach the output with the frame's update
  // Source 0.5, groups 0.4 and listener 0.5 multiply to 0.1. The tolerance is 4% of that result.
  EXPECT_NEAR(RenderRms(), kSineRms * 0.5 * 0.4 * 0.5, kSineRms * 0.004);
  master.SetVolume(0.0f);
  fx.Tick();
  EXPECT_LT(SettledRms(), 1e-4);
}

TEST_F(LoopbackTest, GlobalPauseSilencesAndResumeContinues) {
  source->Play();
  RenderRms();
  AudioListener::SetPause(true);
  // No tick comes between the pause and the render, so the pause must reach the mixer by itself.
  EXPECT_LT(SettledRms(), 1e-4);
  AudioListener::SetPause(false);
  EXPECT_NEAR(SettledRms(), kSineRms, kSineRms * 0.02);
  source->SetMute(true);
  fx.Tick();
  // All the renders of this test add up to about 0.54 s of a one-second clip, so the silence comes
  // from the mute and not from the clip's end.
  EXPECT_LT(SettledRms(), 1e-4);
}

TEST_F(LoopbackTest, SpatialSoundsFadeWithDistanceFromTheListener) {
  GameObject::Create("Ears")->AddComponent<AudioListener>();
  source->SetSpatialBlend(1.0f);
  source->SetDistances(1.0f, 500.0f);
  source->SetLoop(true);
  source->transform()->SetPosition({0, 0, 1});
  source->Play();
  fx.Tick();
  // Taken at the reference distance of 1, where nothing is lost yet, so the later levels are
  // ratios to full level.
  double near = SettledRms();
  source->transform()->SetPosition({0, 0, 4});
  fx.Tick();
  // Inverse distance, clamped below the reference distance: a quarter at four times it.
  EXPECT_NEAR(SettledRms() / near, 0.25, 0.01);
  source->transform()->SetPosition({0, 0, 0.2f});
  fx.Tick();
  EXPECT_NEAR(SettledRms() / near, 1.0, 0.01);
}

TEST(AudioDevice, OpensOrFallsBackWithoutFailingTheGame) {
  testkit::WorldFixture fx;
  AudioOutput out = AudioSystem::Get().Open(AudioOutput::Device);
  // A machine without sound hardware may get another output, but never the loopback one.
  EXPECT_NE(out, AudioOutput::Loopback);
  auto clip = audiotest::SineClip(0.1f);
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->SetClip(clip.get());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The 0.1 s clip must run out on the game's clock whether or not a device is there to play it.
  fx.RunFor(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(AudioMixerGroup, RefusesAParentThatMakesALoop) {
  testkit::WorldFixture fx;
  AudioMixerGroup a, b;
  b.SetParent(&a);
  // b already hangs under a, so this would close a ring. It is refused with one error and a keeps
  // no parent, as happens with a group set as its own parent below.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(fx.errorCount(), 2);
}

}  // namespace
