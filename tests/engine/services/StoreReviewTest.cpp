/*
 * Walks DesktopStoreReview through its two steps, request and launch, each answered by a callback
 * from a later Update and never inside the call itself. The refusal test shows that being offline
 * or setting review.refuse gives a result with an error text instead.
 */
#include "ServiceTestKit.h"

#include <engine/net/NetworkReachability.h>
#include <engine/services/DesktopStoreReview.h>
#include <engine/services/Outbox.h>
#include <engine/services/Settings.h>

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(StoreReviewTest, DesktopFlowRunsBothStepsOnLaterFramesAndRecordsThem) {
  test::ScratchFolder folder;
  test::LogCapture log;
  DesktopStoreReview review{Settings(folder.str())};
  // Stays empty until the callback runs, which tells "no answer yet" from a refusal.
  std::optional<ReviewRequestResult> request;
  review.RequestReviewFlow([&](const ReviewRequestResult& r) { request = r; });
  EXPECT_FALSE(request) << "the store answers on a later frame";
  review.Update(0.016);
  ASSERT_TRUE(request);
  ASSERT_TRUE(request->ok);

  bool launched = false;
  review.LaunchReviewFlow(request->info, [&] { launched = true; });
  EXPECT_FALSE(launched);
  review.Update(0.016);
  EXPECT_TRUE(launched);
  // One record for the request and one for the launch.
  EXPECT_EQ(review.outbox().pendingCount(), 2u);
  EXPECT_TRUE(log.Contains("Store review"));
}

TEST(StoreReviewTest, TheStoreRefusesOfflineOrWhenTold) {
  for (bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "offline" : "review.refuse");
    test::ScratchFolder folder;
    test::LogCapture log;
    Settings s(folder.str());
    if (!offline) s.Set("review.refuse", "true");
    // Passing false forces the online state, so in that case the refusal can only come from the
    // setting.
    NetworkReachability::SetForcedOffline(offline);
    DesktopStoreReview review(s);
    std::optional<ReviewRequestResult> request;
    review.RequestReviewFlow([&](const ReviewRequestResult& r) { request = r; });
    review.Update(0.016);
    // Lifted before the ASSERT, which returns from the test on failure and would leave the
    // override in place for later tests.
    NetworkReachability::SetForcedOffline(std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->ok);
    EXPECT_FALSE(request->error.empty());
  }
}

}  // namespace
}  // namespace engine
