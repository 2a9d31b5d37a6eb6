// Footsteps: a step at a slightly random pitch, none while the shape's sound is off.
#include "MonsterFakes.h"

#include <engine/audio/AudioSource.h>
#include <game/monster/RunAudio.h>
#include <game/monster/Shape.h>

#include <fstream>
#include <sstream>

using namespace monstertest;

// Calls OnStep directly and reads the outcome from the audio source: each step sets a pitch
// between MinPitch and MaxPitch and plays the clip. Hiding the monster through its Shape disables
// the source, and a step after that must pass without a warning or an error in the log.
TEST(RunAudio, StepsAtAPitchAroundOneAndStaysQuietWhileHidden) {
  testkit::WorldFixture fx;
  // A real sound file is copied into the fixture's content, so the clip asset below has something
  // to load.
  std::ifstream wav(std::string(GLORM_CONTENT_DIR) + "/sounds/footstep.wav", std::ios::binary);
  std::stringstream bytes;
  bytes << wav.rdbuf();
  fx.content().Write("sounds/footstep.wav", bytes.str());
  fx.content().Write("sounds/Footstep.json", R"({"kind":"asset","type":"AudioClip","fields":{"_file":"sounds/footstep.wav"}})");
  LoadScene(fx, R"({"kind":"scene","objects":[{"name":"Shape","components":[
      {"type":"Shape","id":"shape","fields":{"_runAudio":"@steps","_shapes":["@shape"]}},
      {"type":"AudioSource","id":"source","fields":{"_playOnAwake":false}},
      {"type":"RunAudio","id":"steps","fields":{"_step":"sounds/Footstep","_audioSource":"@source"}}]}]})");
  auto* steps = Get<game::RunAudio>(fx, "Shape");
  auto* source = Get<engine::AudioSource>(fx, "Shape");

  float low = 2, high = 0;
  // Twenty random steps make it all but certain that at least two pitches differ, which the last
  // range check relies on.
  for (int i = 0; i < 20; ++i) {
    steps->OnStep();
    low = std::min(low, source->pitch());
    high = std::max(high, source->pitch());
  }
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GE(low, game::RunAudio::MinPitch);
  EXPECT_LE(high, game::RunAudio::MaxPitch);
  EXPECT_LT(low, high) << "varies";

  Get<game::Shape>(fx, "Shape")->EnableMonster(false);  // a teleport hides the monster
  EXPECT_FALSE(source->enabled());
  steps->OnStep();
  EXPECT_EQ(fx.errorCount(), 0);
  // Log lines begin with a letter for their level, and errorCount does not stand for warnings, so
  // those are looked for here.
  for (const auto& line : fx.logLines()) EXPECT_NE(line[0], 'W') << line;
}
