#pragma once
// Store review on desktop: there is no store, so the flow is logged and recorded in the
// "review" outbox. The store refuses while offline or when "review.refuse" is true.
#include <engine/services/Settings.h>
#include <engine/services/StoreReview.h>

#include <memory>

namespace engine {

class Outbox;
namespace services_detail {
class Deferred;
}

class DesktopStoreReview : public StoreReview {
 public:
  explicit DesktopStoreReview(const Settings& settings);
  ~DesktopStoreReview() override;

  void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
  void LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void()> done) override;
  void Update(double dt) override;

  Outbox& outbox() { return *_outbox; }

 private:
  bool _refuse;
  uint64_t _lastId = 0;
  std::unique_ptr<Outbox> _outbox;
  std::unique_ptr<services_detail::Deferred> _deferred;
};

}  // namespace engine
