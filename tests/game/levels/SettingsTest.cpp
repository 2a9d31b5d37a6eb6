/*
 * Checks the sound and vibration switches from the stored record through to the engine. On start
 * each switch applies its stored flag and announces it; on Enable it applies the new flag,
 * announces it and stores it. Both flags share one stored record, so a switch has to carry the
 * other's flag along when it saves. The last test renders real audio samples to show that
 * switching the sound off reaches the output.
 */
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/World.h>
#include <engine/platform/Haptics.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/AudioState.h>
#include <game/levels/GameAudio.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/VibrationState.h>
#include <gtest/gtest.h>

#include <optional>

#include "../../engine/audio/TestClips.h"
#include "Fakes.h"
#include "LevelContent.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using namespace game;
using namespace leveltest;

namespace {

// Opens a menu scene with both switches and records what they announce. Its handlers capture this,
// so the object must stay where it was built.
struct SettingsWorld {
  testkit::WorldFixture fx;
  Recorder heard;
  AudioState* sound = nullptr;
  VibrationState* vibration = nullptr;

  explicit SettingsWorld(std::optional<SettingsRecord> stored = std::nullopt) {
    // Saved before the scene is loaded, so that the switches find the record when they start.
    if (stored) JsonSaveLoad().Save(*stored);
    // Pause and haptics are static state that outlives a test; they are reset here and again in
    // the destructor so that no test inherits another's switches.
    GameAudio::SetPaused(false);
    engine::Haptics::SetEnabled(true);
    WriteScene(fx.content(), "Menu",
               R"({"name":"Settings","components":[{"type":"AudioState"},{"type":"VibrationState"}]})");
    EXPECT_TRUE(fx.world().LoadSceneNow("Menu"));
    sound = engine::FindObjectOfType<AudioState>();
    vibration = engine::FindObjectOfType<VibrationState>();
    // The first announcements come with the first tick, so subscribing between loading and ticking
    // is early enough to hear them.
    sound->StateChanged.Subscribe(
        [this](bool on) { heard.fired.push_back(std::string("sound ") + (on ? "on" : "off")); });
    vibration->StateChanged.Subscribe(
        [this](bool on) { heard.fired.push_back(std::string("vibration ") + (on ? "on" : "off")); });
  }
  ~SettingsWorld() {
    GameAudio::SetPaused(false);
    engine::Haptics::SetEnabled(true);
  }
  std::string stored() const { return PlayerPrefs::GetString(JsonSaveLoad::SavedSettingsKey, "(none)"); }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(SettingsTest, TheStoredStateIsAppliedAndAnnouncedAtStart) {
  struct Case {
    std::optional<SettingsRecord> stored;
    bool paused, haptics;
    Strings heard;
  } cases[] = {
      {std::nullopt, false, true, {"sound on", "vibration on"}},
      {SettingsRecord{false, true}, true, true, {"sound off", "vibration on"}},
      {SettingsRecord{true, false}, false, false, {"sound on", "vibration off"}},
      {SettingsRecord{false, false}, true, false, {"sound off", "vibration off"}},
  };
  for (auto& c : cases) {
    SettingsWorld w(c.stored);
    const std::string before = w.stored();
    w.fx.Tick(1);
    EXPECT_EQ(w.heard.fired, c.heard);
    EXPECT_EQ(GameAudio::paused(), c.paused);
    EXPECT_EQ(engine::AudioListener::pause(), c.paused) << "the engine's audio was told";
    EXPECT_EQ(engine::Haptics::IsEnabled(), c.haptics);
    EXPECT_EQ(w.stored(), before) << "starting saves nothing";
  }
}

TEST(SettingsTest, EachSwitchStoresItsFlagAndKeepsTheOthersStoredFlag) {
  for (bool soundFirst : {true, false}) {
    SettingsWorld w;
    w.fx.Tick(1);
    // Drops the start announcements so that only those from Enable are compared.
    w.heard.fired.clear();
    if (soundFirst) {
      w.sound->Enable(false);
      // Nothing was stored before, so the other flag is written with its default, true.
      EXPECT_EQ(w.stored(), R"({"_isAudioEnable":false,"_isVibrationEnable":true})");
      w.vibration->Enable(false);
    } else {
      w.vibration->Enable(false);
      EXPECT_EQ(w.stored(), R"({"_isAudioEnable":true,"_isVibrationEnable":false})");
      w.sound->Enable(false);
    }
    // The second switch must build on the record the first one saved; starting from defaults, it
    // would turn the first flag back to true.
    EXPECT_EQ(w.stored(), R"({"_isAudioEnable":false,"_isVibrationEnable":false})") << soundFirst;
    EXPECT_TRUE(GameAudio::paused());
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(w.heard.fired,
              soundFirst ? (Strings{"sound off", "vibration off"}) : (Strings{"vibration off", "sound off"}));

    w.sound->Enable(true);
    EXPECT_FALSE(GameAudio::paused());
    EXPECT_EQ(w.stored(), R"({"_isAudioEnable":true,"_isVibrationEnable":false})");
  }
}

TEST(SettingsTest, SoundOffSilencesTheAudioOutputAndSoundOnResumesIt) {
  SettingsWorld w;
  ASSERT_EQ(engine::AudioSystem::Get().Open(engine::AudioOutput::Loopback), engine::AudioOutput::Loopback);
  auto clip = audiotest::SineClip(1.0f);
  auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
  music->SetClip(clip.get());
  music->SetLoop(true);
  music->Play();
  w.fx.Tick(1);
  // Level of 0.1 s of output, after the mixer has settled on the last change.
  auto level = [] {
    // Room for 4410 frames of two channels, which is 0.1 s at 44100 frames per second.
    std::vector<float> out(2 * 4410);
    // These 2048 frames are thrown away, as the next call writes over them; they give a volume
    // change time to finish.
    engine::AudioSystem::Get().RenderLoopback(out.data(), 2048);
    engine::AudioSystem::Get().RenderLoopback(out.data(), 4410);
    double sum = 0;
    for (float v : out) sum += double(v) * v;
    // The root mean square: a steady sine of amplitude A gives about 0.71 A, whatever its phase.
    return std::sqrt(sum / out.size());
  };
  EXPECT_GT(level(), 0.1);

  w.sound->Enable(false);
  auto* step = engine::GameObject::Create("Step")->AddComponent<engine::AudioSource>();
  step->PlayOneShot(clip.get());  // sounds started while off stay silent too
  w.fx.Tick(30);
  EXPECT_LT(level(), 1e-4);

  w.sound->Enable(true);
  w.fx.Tick(1);
  EXPECT_GT(level(), 0.1);
  // Sound off pauses the music without stopping it, so nobody has to call Play again.
  EXPECT_TRUE(music->isPlaying());
  // The audio system is shared by the whole process, so the loopback output must not stay open for
  // later tests.
  engine::AudioSystem::Get().Close();
}
