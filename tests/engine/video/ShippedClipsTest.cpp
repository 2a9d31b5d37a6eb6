// The clips that ship under content/resources/XPromoCacheVideos: each one's asset loads by
// its resource path and names a file that plays to its end, small enough to ship.
#include <engine/core/Resources.h>
#include <engine/video/VideoClip.h>
#include <engine/video/VideoProbe.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "testkit/WorldFixture.h"

using namespace engine;

TEST(ShippedClips, EachLoadsByItsResourcePathAndPlaysThrough) {
  testkit::WorldFixture fx(true);
  const std::vector<std::string> names = Resources::List("resources/XPromoCacheVideos", ".json");
  ASSERT_GE(names.size(), 2u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto* clip = Resources::Load<VideoClip>("XPromoCacheVideos/" + name);
    ASSERT_NE(clip, nullptr);
    const VideoProbe probe = ProbeVideoFile(clip->path(), 0);
    ASSERT_TRUE(probe.ok) << probe.error;
    EXPECT_LE(std::min(probe.width, probe.height), 360);
    EXPECT_GE(probe.duration, 2.0);
    EXPECT_LE(probe.duration, 6.0);
    EXPECT_LE(std::filesystem::file_size(clip->path()), 300u * 1024);
  }
}
