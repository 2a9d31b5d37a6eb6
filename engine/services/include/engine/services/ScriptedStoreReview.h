#pragma once
// Test backend: the test answers each step of the review flow.
#include <engine/services/CallRecorder.h>
#include <engine/services/StoreReview.h>

#include <vector>

namespace engine {

class ScriptedStoreReview : public StoreReview, public CallRecorder {
 public:
  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void()> done) override;

  /// Answers the oldest waiting request: granted, or refused with `error`. False when none waits.
  bool AnswerRequest(bool granted, const std::string& error = "Refused");
  /// Ends the oldest launched flow. False when none is running.
  bool FinishLaunch();

 private:
  std::vector<std::function<void(const ReviewRequestResult&)>> _requests;
  std::vector<std::function<void()>> _launches;
  uint64_t _lastId = 0;
};

}  // namespace engine
