/*
 * Queues product events and user property changes as JSON records in an outbox, which Update
 * sends. Init supplies the API key for the request headers. Property changes share the "identify"
 * record type and differ in their "operation" member.
 */
#include <engine/services/DesktopProductAnalytics.h>
#include <engine/platform/Log.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

namespace engine {

using services_detail::NewRecord;

DesktopProductAnalytics::DesktopProductAnalytics(const Settings& settings, HttpClient* http)
    : _outbox(services_detail::MakeOutbox(settings, http, "product")) {}

DesktopProductAnalytics::~DesktopProductAnalytics() = default;

void DesktopProductAnalytics::Init(std::string_view apiKey) {
  _outbox->SetHeaders(services_detail::BearerHeader(apiKey));
  // Only the redacted key reaches the log.
  if (_logging) Log::Message("Product analytics: initialised with API key " + Settings::Redact(apiKey));
}

void DesktopProductAnalytics::LogEvent(std::string_view name, const Params& properties) {
  auto r = NewRecord("event");
  r["name"] = name;
  r["properties"] = services_detail::ToJson(properties);
  // A logged event has been handed to the local queue; delivery happens later and is not reported
  // here.
  _outbox->Append(DumpCompact(r));
  if (_logging) Log::Message("Product analytics: logged event " + std::string(name));
}

void DesktopProductAnalytics::SetUserProperty(std::string_view name, int64_t value) {
  auto r = NewRecord("identify");
  r["operation"] = "set";
  r["name"] = name;
  // Stored as a JSON number, while setOnce below stores its value as a string.
  r["value"] = value;
  _outbox->Append(DumpCompact(r));
}

void DesktopProductAnalytics::SetUserPropertyOnce(std::string_view name, std::string_view value) {
  // The service keeps the first value it ever received; the record only carries the intent.
  auto r = NewRecord("identify");
  r["operation"] = "setOnce";
  r["name"] = name;
  r["value"] = value;
  _outbox->Append(DumpCompact(r));
}

void DesktopProductAnalytics::Update(double dt) { _outbox->Update(dt); }

}  // namespace engine
