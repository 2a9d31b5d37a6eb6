// The committed sounds are what the generator makes, and they load as clips.
#ifdef GLORM_HAVE_SOUNDGEN
#include <engine/audio/AudioClip.h>
#include <engine/core/Resources.h>
#include <gtest/gtest.h>
#include <soundgen/SoundGen.h>

#include <fstream>
#include <sstream>

#include "testkit/WorldFixture.h"

namespace {

TEST(SoundContent, CommittedFilesMatchTheGenerator) {
  auto files = soundgen::Files(soundgen::Generate());
  // Adding or removing a generated file means changing this number too.
  ASSERT_EQ(files.size(), 16u);
  for (const auto& f : files) {
    // Binary mode, since any newline translation would change the bytes compared.
    std::ifstream in(std::string(GLORM_CONTENT_DIR) + "/" + f.path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Testing the stream as well makes a file that cannot be opened fail instead of being compared
    // as empty.
    EXPECT_TRUE(in && ss.str() == f.bytes) << f.path << " differs: run the soundgen tool and commit content/sounds";
  }
}

TEST(SoundContent, EverySoundLoadsAsAShortMonoClip) {
  testkit::WorldFixture fx(true);
  for (const auto& s : soundgen::Generate()) {
    auto* clip = engine::Resources::LoadAt<engine::AudioClip>("sounds/" + s.asset);
    ASSERT_NE(clip, nullptr) << s.asset;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    // Bounds that catch a clip loaded empty or far too long. They apply to every generated sound,
    // so a new one must last between 0.02 and 2 seconds.
    EXPECT_GT(clip->length(), 0.02f) << s.asset;
    EXPECT_LT(clip->length(), 2.0f) << s.asset;
  }
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
#endif
