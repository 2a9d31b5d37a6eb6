/*
 * Simulates a store's two-step review: a request hands out a flow id, and a launch presents one.
 * Both steps are recorded in an outbox that has no HTTP client, so the records stay local. The
 * callbacks wait for Update, which therefore has only the deferred calls to run.
 */
#include <engine/services/DesktopStoreReview.h>
#include <engine/net/NetworkReachability.h>
#include <engine/platform/Log.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

namespace engine {

using services_detail::NewRecord;

DesktopStoreReview::DesktopStoreReview(const Settings& settings)
    : _refuse(settings.GetBool("review.refuse", false)),
      _outbox(services_detail::MakeOutbox(settings, nullptr, "review")),
      _deferred(std::make_unique<services_detail::Deferred>()) {}

DesktopStoreReview::~DesktopStoreReview() = default;

void DesktopStoreReview::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
  ReviewRequestResult result;
  // The setting wins over the network check. A refused request leaves _lastId alone, so ids are
  // spent only on flows that were granted.
  if (_refuse)
    result.error = "Review refused by the setting review.refuse";
  else if (!NetworkReachability::IsReachable())
    result.error = "Review unavailable: no network";
  else
    result = {true, {}, {++_lastId}};
  auto r = NewRecord("request");
  r["ok"] = result.ok;
  if (!result.ok) r["error"] = result.error;
  _outbox->Append(DumpCompact(r));
  Log::Message(result.ok ? "Store review: review flow requested" : "Store review: request refused, " + result.error);
  _deferred->Add([done = std::move(done), result] {
    if (done) done(result);
  });
}

void DesktopStoreReview::LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void()> done) {
  auto r = NewRecord("launch");
  r["flow"] = info.id;
  _outbox->Append(DumpCompact(r));
  // Valid ids run from 1 to _lastId: after two granted requests 1 and 2 pass, while 0 and 3 draw
  // the warning. The callback is queued either way, so the caller's sequence goes on.
  if (info.id == 0 || info.id > _lastId)
    Log::Warning("Store review: launched with a flow the store never handed out");
  else
    Log::Message("Store review: the review card would show now");
  _deferred->Add([done = std::move(done)] {
    if (done) done();
  });
}

void DesktopStoreReview::Update(double) { _deferred->Run(); }

}  // namespace engine
