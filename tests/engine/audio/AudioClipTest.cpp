/*
 * Checks how clips and mixer groups come to life from content files, how a damaged or missing file
 * is reported, and that Ogg decoding keeps a tone's level and pitch. Each test writes its WAV and
 * JSON files through the world fixture, then loads them by scene, by asset path or straight from
 * the file. The fixture's log serves as the error count, so a load that logs anything extra as an
 * error fails the test too.
 */
#include "TestClips.h"

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// The clip and the group are named by asset path, without an extension. The loop flag matters: it
// keeps the source playing past its quarter-second clip.
constexpr const char* kScene = R"({"kind": "scene", "objects": [
  {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
    "_clip": "sounds/Beep", "_output": "audio/Sfx", "_volume": 0.5, "_loop": true}}]}]})";

TEST(AudioClipAsset, SceneSourcesLoadTheirClipAndGroupByPath) {
  testkit::WorldFixture fx;
  fx.content().Write("sounds/beep.wav", audiotest::Bytes(EncodeWav16(audiotest::Sine(440, 0.25f, 0.5f, 22050))));
  fx.content().Write("sounds/Beep.json", R"({"kind": "asset", "type": "AudioClip", "fields": {"_file": "sounds/beep.wav"}})");
  fx.content().Write("audio/Master.json", R"({"kind": "asset", "type": "AudioMixerGroup", "fields": {"_name": "Master", "_volume": 0.5}})");
  fx.content().Write("audio/Sfx.json", R"({"kind": "asset", "type": "AudioMixerGroup", "fields": {
    "_name": "Sfx", "_volume": 0.8, "_parent": "audio/Master"}})");
  fx.content().Write("scenes/Sound.json", kScene);
  ASSERT_TRUE(fx.world().LoadSceneNow("Sound"));

  auto* s = fx.world().FindObjectOfType<AudioSource>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip(), nullptr);
  // The name follows the WAV file "beep.wav", not the asset path "sounds/Beep".
  EXPECT_EQ(s->clip()->name(), "beep");
  EXPECT_EQ(s->clip()->frequency(), 22050);
  // 0.25 s at 22050 Hz is 5512.5 frames, and the generator cuts the half frame off.
  EXPECT_EQ(s->clip()->samples(), 5512);
  EXPECT_NEAR(s->clip()->length(), 0.25f, 1e-4f);
  ASSERT_NE(s->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(s->outputAudioMixerGroup()->name(), "Sfx");
  // The group's 0.8 times its parent's 0.5. The source's own volume of 0.5 is not part of it.
  EXPECT_FLOAT_EQ(s->outputAudioMixerGroup()->effectiveVolume(), 0.4f);
  EXPECT_TRUE(s->isPlaying()) << "play on awake is the default";
  // Four times the clip's length, so only a looping source is still playing afterwards.
  fx.RunFor(1.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(fx.errorCount(), 0);
}

TEST(AudioClipAsset, AnUnreadableFileLeavesASilentClipAndOneError) {
  testkit::WorldFixture fx;
  fx.content().Write("sounds/bad.wav", "RIFF....WAVEjunk");
  fx.content().Write("sounds/Bad.json", R"({"kind": "asset", "type": "AudioClip", "fields": {"_file": "sounds/bad.wav"}})");
  auto* clip = Resources::LoadAt<AudioClip>("sounds/Bad");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 0);
  EXPECT_EQ(clip->length(), 0.0f);
  // This has to be an ASSERT, since the next line takes the last log line and needs one to exist.
  ASSERT_EQ(fx.errorCount(), 1);
  EXPECT_NE(fx.logLines().back().find("sounds/bad.wav"), std::string::npos) << fx.logLines().back();

  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  s->SetClip(clip);
  s->Play();
  EXPECT_FALSE(s->isPlaying());

  std::string error;
  // FromFile hands its reason back through the string and returns null, where LoadAt above
  // returned an empty clip and logged.
  EXPECT_EQ(AudioClip::FromFile("sounds/missing.wav", &error), nullptr);
  EXPECT_NE(error.find("sounds/missing.wav"), std::string::npos);
}

// Vorbis is lossy: compare levels, length and pitch rather than samples.
TEST(AudioClipAsset, OggVorbisDecodesToTheSoundThatWasEncoded) {
  if (std::system("command -v oggenc > /dev/null 2>&1") != 0) GTEST_SKIP() << "oggenc (vorbis-tools) not installed";
  testkit::WorldFixture fx;
  PcmData sine = audiotest::Sine(441, 0.5f, 0.5f);
  fx.content().Write("tone.wav", audiotest::Bytes(EncodeWav16(sine)));
  std::string wav = Resources::ContentFile("tone.wav"), ogg = Resources::ContentFile("tone.ogg");
  // The encoder reads and writes real files, so both paths are resolved in the content folder
  // first.
  ASSERT_EQ(std::system(("oggenc -Q -q 4 -o '" + ogg + "' '" + wav + "'").c_str()), 0);

  std::string error;
  auto clip = AudioClip::FromFile("tone.ogg", &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), sine.frames());
  double sum = 0;
  int crossings = 0;
  const auto& s = clip->pcm().samples;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    // Counts sign changes between neighbours, with zero taken as positive, so a sample of exactly
    // zero does not count twice.
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  // A sine's RMS is its peak over the square root of two: 0.5 gives about 0.354 of full scale.
  EXPECT_NEAR(std::sqrt(sum / s.size()) / 32767.0, 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(crossings, 441, 4) << "441 Hz for half a second crosses zero 441 times";
}

}  // namespace
