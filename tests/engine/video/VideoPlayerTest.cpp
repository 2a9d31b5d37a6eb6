#include <engine/core/GameObject.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/video/VideoPlayer.h>
#include <engine/video/VideoProbe.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "VideoTestKit.h"
#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

using namespace engine;
using videotest::Clip;
using videotest::ReadBytes;

namespace {

struct VideoPlayerTest : ::testing::Test {
  testkit::WorldFixture fx;
  std::vector<std::string> notices;

  VideoPlayer* MakePlayer(const std::string& file) {
    auto* p = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    p->SetUrl(file);
    p->Prepared.Subscribe([this](VideoPlayer*) { notices.push_back("prepared"); });
    p->Started.Subscribe([this](VideoPlayer*) { notices.push_back("started"); });
    p->Finished.Subscribe([this](VideoPlayer*) { notices.push_back("finished"); });
    p->Error.Subscribe([this](VideoPlayer*, const std::string& why) { notices.push_back("error: " + why); });
    return p;
  }

  /// One frame of `dt` once the decode thread has done what it can, so that what a frame
  /// shows depends on the clock alone.
  void Step(VideoPlayer* p, float dt) {
    videotest::WaitCaughtUp(*p);
    fx.Tick(1, dt);
  }

  void WaitPrepared(VideoPlayer* p) {
    for (int i = 0; i < 1000 && p->state() == VideoState::Preparing; ++i) Step(p, 0.01f);
  }
};

TEST_F(VideoPlayerTest, ShowsEachFrameAtItsTimestampThenFinishesOnItsLastFrame) {
  VideoPlayer* p = MakePlayer(Clip("steps.mp4"));
  p->Prepare();
  WaitPrepared(p);
  ASSERT_EQ(p->state(), VideoState::Prepared) << p->error();
  EXPECT_EQ(p->width(), 64);
  EXPECT_EQ(p->height(), 48);
  EXPECT_NEAR(p->length(), 1.0, 0.01);
  EXPECT_EQ(p->texture(), nullptr) << "nothing is shown before playing";

  p->Play();
  Step(p, 0.05f);  // the first frame shows on the frame playback starts, at clock 0
  ASSERT_NE(p->texture(), nullptr);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 0);
  EXPECT_TRUE(videotest::TopBandIsWhite(*p->texture())) << "rows arrive upside down";
  // 10 fps played at 20 frames a second: each picture stays two frames.
  for (int i = 1; i <= 19; ++i) {
    Step(p, 0.05f);
    EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), i / 2) << "at " << i * 0.05 << " s";
    EXPECT_NEAR(p->frameTime(), (i / 2) * 0.1, 1e-3);
  }
  EXPECT_TRUE(p->isPlaying());
  Step(p, 0.05f);  // the clock reaches 1.0 s, the end of the last frame
  EXPECT_EQ(p->state(), VideoState::Finished);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 9) << "the last frame stays shown";
  EXPECT_EQ(p->framesShown(), 10);
  Step(p, 0.05f);
  EXPECT_EQ(notices, (std::vector<std::string>{"prepared", "started", "finished"}));
}

TEST_F(VideoPlayerTest, LoopingRaisesFinishedEveryPassAndGoesOnFromTheFirstFrame) {
  VideoPlayer* p = MakePlayer(Clip("steps.mp4"));
  p->SetLooping(true);
  p->Play();  // prepares first
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 0.1f);
  ASSERT_TRUE(p->isPlaying()) << p->error();
  for (int i = 0; i < 25; ++i) Step(p, 0.1f);  // 2.5 s
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "finished"), 2);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "started"), 1);
  EXPECT_NEAR(p->time(), 0.5, 1e-3);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 5);

  p->SetLooping(false);  // the pass under way is the last
  for (int i = 0; i < 10; ++i) Step(p, 0.1f);
  EXPECT_EQ(p->state(), VideoState::Finished);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "finished"), 3);
}

TEST_F(VideoPlayerTest, LoopingSwitchedOnAfterTheDecoderReachedTheEndStillLoops) {
  VideoPlayer* p = MakePlayer(Clip("steps.mp4"));
  p->Play();
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 0.1f);
  for (int i = 0; i < 9; ++i) Step(p, 0.1f);  // the end is already queued
  p->SetLooping(true);
  for (int i = 0; i < 3; ++i) Step(p, 0.1f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "finished"), 1);
  EXPECT_LE(videotest::FrameIndexShown(*p->texture()), 2);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameStopRewindsAndPlayStartsAgain) {
  VideoPlayer* p = MakePlayer(Clip("steps.mp4"));
  p->Play();
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 0.1f);
  for (int i = 0; i < 3; ++i) Step(p, 0.1f);
  p->Pause();
  for (int i = 0; i < 5; ++i) Step(p, 0.1f);
  EXPECT_EQ(p->state(), VideoState::Paused);
  EXPECT_NEAR(p->time(), 0.3, 1e-3);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 3);
  p->Play();
  Step(p, 0.1f);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 4) << "resumes where it paused";

  p->Stop();
  EXPECT_EQ(p->state(), VideoState::Idle);
  EXPECT_EQ(p->time(), 0.0);
  p->Play();
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 0.1f);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 0);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "started"), 2);

  // Play after the end starts from the first frame too, without opening the file again.
  for (int i = 0; i < 12; ++i) Step(p, 0.1f);
  ASSERT_EQ(p->state(), VideoState::Finished);
  p->Play();
  Step(p, 0.1f);
  EXPECT_EQ(videotest::FrameIndexShown(*p->texture()), 0);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "started"), 3);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "prepared"), 2);
}

// Rows go into the texture in reverse; a converter that wrote past a row's end would spoil
// the start of the row before it.
TEST_F(VideoPlayerTest, APictureOfAnyWidthKeepsItsLeftEdge) {
  VideoPlayer* p = MakePlayer(Clip("ramp72.mp4"));
  p->Play();
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 0.1f);
  ASSERT_NE(p->texture(), nullptr) << p->error();
  ASSERT_EQ(p->texture()->width(), 72);
  for (int y = 0; y < 48; ++y) {
    EXPECT_LT(videotest::RedAt(*p->texture(), 0, y), 24) << "row " << y;
    EXPECT_GT(videotest::RedAt(*p->texture(), 71, y), 200) << "row " << y;
  }
}

// Every way a file can fail to be a video: an error notice and result, never a crash, never
// a frame. The same bytes are refused by the probe a download can be checked with.
TEST_F(VideoPlayerTest, EveryBadFileIsAnErrorResult) {
  testkit::TempDir dir;
  const std::vector<uint8_t> good = ReadBytes(Clip("steps.mp4"));
  const std::vector<uint8_t> moovLast = ReadBytes(Clip("steps_moov_last.mp4"));
  ASSERT_GT(good.size(), 500u);
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    return (dir.path() / name).string();
  };
  std::vector<uint8_t> noise(4000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  std::vector<uint8_t> headerThenNoise(good.begin(), good.begin() + 40);
  headerThenNoise.insert(headerThenNoise.end(), noise.begin(), noise.end());
  const std::string text = "<html><body>404 Not Found</body></html>";
  struct Case {
    std::string name, file;
  };
  const std::vector<Case> cases = {
      {"missing file", (dir.path() / "absent.mp4").string()},
      {"zero bytes", write("empty.mp4", {})},
      {"an HTML page", write("page.mp4", {text.begin(), text.end()})},
      {"random bytes", write("noise.mp4", noise)},
      {"an MP4 header over random bytes", write("header.mp4", headerThenNoise)},
      {"truncated, index first", write("cut.mp4", {good.begin(), good.begin() + good.size() * 2 / 3})},
      {"truncated, index last", write("cut_last.mp4", {moovLast.begin(), moovLast.begin() + moovLast.size() * 2 / 3})},
      {"sound only", Clip("audio_only.mp4")},
      {"not H.264", Clip("mpeg4.mp4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.clear();
    VideoPlayer* p = MakePlayer(c.file);
    p->Play();
    for (int i = 0; i < 1000 && p->state() == VideoState::Preparing; ++i) Step(p, 0.05f);
    EXPECT_EQ(p->state(), VideoState::Failed);
    EXPECT_FALSE(p->error().empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("error: ", 0), 0u) << notices[0];
    EXPECT_EQ(p->texture(), nullptr);
    std::error_code ec;
    if (std::filesystem::exists(c.file, ec)) {
      const std::vector<uint8_t> bytes = ReadBytes(c.file);
      EXPECT_FALSE(ProbeVideo(bytes, 0).ok);
    }
    engine::DestroyImmediate(p->gameObject());
  }
  const VideoProbe ok = ProbeVideo(good, 0);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.framesDecoded, 10);
}

TEST_F(VideoPlayerTest, NoSourceFailsAtOnceAndAFailedPlayerCanBeGivenAnotherSource) {
  VideoPlayer* p = MakePlayer("");
  p->Prepare();
  EXPECT_EQ(p->state(), VideoState::Failed);
  ASSERT_EQ(notices.size(), 1u);
  p->SetUrl(Clip("steps.mp4"));
  p->Prepare();
  WaitPrepared(p);
  EXPECT_EQ(p->state(), VideoState::Prepared) << p->error();
}

// Destroying a player (or the whole world) while its thread opens or decodes neither hangs
// nor crashes, and the thread lets go of everything it held.
TEST_F(VideoPlayerTest, DestroyWhileOpeningOrDecoding) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadBytes(Clip("long.mp4")));
  std::weak_ptr<const std::vector<uint8_t>> held = bytes;
  for (int round = 0; round < 20; ++round) {
    auto* p = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    p->SetBytes(bytes);
    p->SetLooping(true);
    p->Play();
    for (int i = 0; i < round % 5; ++i) fx.Tick(1, 0.03f);
    engine::DestroyImmediate(p->gameObject());
  }
  auto* survivor = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
  survivor->SetBytes(bytes);
  survivor->Play();
  fx.Tick(3, 0.03f);
  bytes.reset();
  fx.Restart();  // the world ends with a player mid-clip
  BackgroundTasks::WaitIdle();
  EXPECT_TRUE(held.expired()) << "a decode thread still holds its source";
}

// Showing frames costs the main thread no allocation: the ring and the texture swap buffers.
TEST_F(VideoPlayerTest, PlayingAllocatesNothingOnTheMainThread) {
  VideoPlayer* p = MakePlayer(Clip("long.mp4"));
  p->SetLooping(true);
  p->Play();
  for (int i = 0; i < 1000 && !p->isPlaying(); ++i) Step(p, 1 / 30.0f);
  for (int i = 0; i < 10; ++i) Step(p, 1 / 30.0f);
  const long long before = p->framesShown();
  long long allocations = 0;
  for (int i = 0; i < 60; ++i) {
    videotest::WaitCaughtUp(*p);
    testkit::AllocationCounter count(testkit::AllocationCounter::Threads::This);
    fx.Tick(1, 1 / 30.0f);
    allocations += count.Count();
  }
  EXPECT_EQ(p->framesShown() - before, 60);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
