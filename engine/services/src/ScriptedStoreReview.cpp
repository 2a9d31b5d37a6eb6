/*
 * Records store review calls and keeps two separate queues, one for requests and one for launches.
 * AnswerRequest and FinishLaunch each complete the oldest entry of their own queue.
 */
#include <engine/services/ScriptedStoreReview.h>

namespace engine {

void ScriptedStoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  Record("RequestReviewFlow");
  _requests.push_back(std::move(done));
}

void ScriptedStoreReview::LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void()> done) {
  Record("LaunchReviewFlow", {std::to_string(info.id)});
  _launches.push_back(std::move(done));
}

bool ScriptedStoreReview::AnswerRequest(bool granted, const std::string& error) {
  if (_requests.empty()) return false;
  auto done = std::move(_requests.front());
  _requests.erase(_requests.begin());
  // Only a granted request takes a new id: with _lastId at 4 the result carries 5, while a refusal
  // carries the error and leaves 4.
  ReviewRequestResult result = granted ? ReviewRequestResult{true, {}, {++_lastId}} : ReviewRequestResult{false, error, {}};
  if (done) done(result);
  return true;
}

bool ScriptedStoreReview::FinishLaunch() {
  if (_launches.empty()) return false;
  auto done = std::move(_launches.front());
  _launches.erase(_launches.begin());
  if (done) done();
  return true;
}

}  // namespace engine
