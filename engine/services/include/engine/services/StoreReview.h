#pragma once
// The store's in-app review card, in its two steps: ask for a review flow, then launch it.
#include <engine/services/Service.h>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The store's token between the two steps.
struct ReviewFlowInfo {
  uint64_t id = 0;
};

struct ReviewRequestResult {
  bool ok = false;
  /// Why the store refused (offline, quota, unsupported); empty when ok.
  std::string error;
  ReviewFlowInfo info;
};

class StoreReview : public Service {
 public:
  /// `done` runs later, on the main thread.
  virtual void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) = 0;
  /// Shows the card; `done` runs later, on the main thread, whether or not the player rated
  /// (the store never tells).
  virtual void LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void()> done) = 0;
};

}  // namespace engine
