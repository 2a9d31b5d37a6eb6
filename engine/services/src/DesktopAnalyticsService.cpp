/*
 * Turns analytics calls into one-line JSON records that an outbox writes to disk and, when an HTTP
 * client and endpoint are set, sends in batches. Property and event records carry the user id
 * current at that moment, so SetUserId should come first. Update drives both the deferred
 * callbacks and the delivery.
 */
#include <engine/services/DesktopAnalyticsService.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

namespace engine {

using services_detail::NewRecord;

DesktopAnalyticsService::DesktopAnalyticsService(const Settings& settings, HttpClient* http)
    : _available(settings.GetBool("analytics.available", true)),
      _outbox(services_detail::MakeOutbox(settings, http, "analytics")),
      _deferred(std::make_unique<services_detail::Deferred>()) {}

DesktopAnalyticsService::~DesktopAnalyticsService() = default;

void DesktopAnalyticsService::CheckDependencies(std::function<void(bool available)> done) {
  // Availability is copied into the closure; the answer comes from a later Update, not from inside
  // this call.
  _deferred->Add([done = std::move(done), available = _available] {
    if (done) done(available);
  });
}

void DesktopAnalyticsService::SetUserId(std::string_view id) {
  _userId = id;
  auto r = NewRecord("user");
  r["id"] = _userId;
  _outbox->Append(DumpCompact(r));
}

void DesktopAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  auto r = NewRecord("userProperty");
  r["user"] = _userId;
  r["name"] = name;
  r["value"] = value;
  _outbox->Append(DumpCompact(r));
}

void DesktopAnalyticsService::LogEvent(std::string_view name, const Params& params) {
  auto r = NewRecord("event");
  r["user"] = _userId;
  r["name"] = name;
  r["params"] = services_detail::ToJson(params);
  _outbox->Append(DumpCompact(r));
}

void DesktopAnalyticsService::Update(double dt) {
  // Callbacks run first, so events they log are already queued when the outbox picks its next
  // batch.
  _deferred->Run();
  _outbox->Update(dt);
}

}  // namespace engine
