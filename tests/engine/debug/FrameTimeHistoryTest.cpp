/*
 * Overfills a frame time history and checks that it keeps the newest samples and computes its
 * statistics from those alone.
 */
#include <engine/debug/FrameTimeHistory.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimeHistory, KeepsTheLastFramesOldestFirstWithTheirMeanAndWorst) {
  FrameTimeHistory h;
  // With no samples the rate is 0, not a division by zero.
  EXPECT_EQ(h.framesPerSecond(), 0.0f);
  const size_t total = FrameTimeHistory::kCapacity + 60;
  // Frame i lasts i milliseconds, so the kept window is frames 60..299.
  for (size_t i = 0; i < total; ++i) h.Add(static_cast<float>(i) / 1000.0f);
  ASSERT_EQ(h.count(), FrameTimeHistory::kCapacity);
  EXPECT_FLOAT_EQ(h.At(0), 0.060f);
  EXPECT_FLOAT_EQ(h.At(h.count() - 1), 0.299f);
  // data() is in storage order, so reading it by age has to start at oldestIndex().
  EXPECT_FLOAT_EQ(h.data()[h.oldestIndex()], 0.060f);
  EXPECT_NEAR(h.averageSeconds(), (0.060 + 0.299) / 2, 1e-6);
  EXPECT_NEAR(h.framesPerSecond(), 1.0 / ((0.060 + 0.299) / 2), 1e-3);
  EXPECT_FLOAT_EQ(h.maxSeconds(), 0.299f);
}

}  // namespace
}  // namespace engine
