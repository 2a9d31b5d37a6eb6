/*
 * Builds one JSON record per telemetry call, stamps it with the current user id and appends it to
 * an outbox that Update delivers. Initialize sets the request headers and writes its own record,
 * so the user id should be set before it. Enum arguments are stored as the names TelemetryName
 * gives them.
 */
#include <engine/services/DesktopGameTelemetry.h>
#include <engine/platform/Log.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

namespace engine {

using services_detail::Json;
using services_detail::NewRecord;

namespace {
// Gives the records of this service their common part, so the user id is the one held when the
// event is added, not when it is sent.
Json Record(std::string_view type, const std::string& user) {
  Json r = NewRecord(type);
  r["user"] = user;
  return r;
}
}  // namespace

DesktopGameTelemetry::DesktopGameTelemetry(const Settings& settings, HttpClient* http)
    : _settings(settings), _outbox(services_detail::MakeOutbox(settings, http, "telemetry")) {}

DesktopGameTelemetry::~DesktopGameTelemetry() = default;

// Writes no record of its own; the id shows up only in the records that follow.
void DesktopGameTelemetry::SetCustomUserId(std::string_view id) { _userId = id; }

void DesktopGameTelemetry::Initialize() {
  std::string gameKey = _settings.GetString("telemetry.gameKey");
  auto headers = services_detail::BearerHeader(_settings.GetString("telemetry.secretKey"));
  // The game key header is left out when the setting is empty, instead of being sent blank.
  if (!gameKey.empty()) headers.push_back({"X-Game-Key", gameKey});
  // SetHeaders replaces the whole list, so both headers have to be handed over together.
  _outbox->SetHeaders(std::move(headers));
  Json r = Record("initialize", _userId);
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                            std::string_view itemId, std::string_view cartType) {
  Json r = Record("business", _userId);
  r["currency"] = currency;
  r["amount"] = amount;
  r["itemType"] = itemType;
  r["itemId"] = itemId;
  r["cartType"] = cartType;
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddAdEvent(TelemetryAdAction action, TelemetryAdType type, std::string_view sdkName,
                                      std::string_view placement) {
  Json r = Record("ad", _userId);
  r["action"] = TelemetryName(action);
  r["adType"] = TelemetryName(type);
  r["sdkName"] = sdkName;
  r["placement"] = placement;
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddResourceEvent(TelemetryResourceFlow flow, std::string_view currency, float amount,
                                            std::string_view itemType, std::string_view itemId) {
  Json r = Record("resource", _userId);
  r["flow"] = TelemetryName(flow);
  r["currency"] = currency;
  // Assigned directly, a float would be widened to double and 0.1f would print as
  // 0.10000000149011612, hence the helper.
  r["amount"] = services_detail::FloatAsWritten(amount);
  r["itemType"] = itemType;
  r["itemId"] = itemId;
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddProgressionEvent(TelemetryProgressionStatus status, std::string_view progression01,
                                               std::string_view progression02, std::string_view progression03,
                                               std::optional<int> score) {
  Json r = Record("progression", _userId);
  r["status"] = TelemetryName(status);
  r["progression01"] = progression01;
  // Unused levels are omitted, not stored as empty strings: "world1", "", "" yields only
  // progression01. The levels are tested separately, so a third one is kept even when the second
  // is empty.
  if (!progression02.empty()) r["progression02"] = progression02;
  if (!progression03.empty()) r["progression03"] = progression03;
  // Tests for presence, not for zero: a score of 0 is written, and no score leaves the key out.
  if (score) r["score"] = *score;
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddErrorEvent(TelemetryErrorSeverity severity, std::string_view message) {
  Json r = Record("error", _userId);
  r["severity"] = TelemetryName(severity);
  // Error text is free-form and ends up on disk and in requests, so secrets are masked before it
  // is queued.
  r["message"] = _settings.RedactSecrets(message);
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
  Json r = Record("design", _userId);
  r["eventId"] = eventId;
  if (value) r["value"] = *value;
  _outbox->Append(DumpCompact(r));
}

void DesktopGameTelemetry::Update(double dt) { _outbox->Update(dt); }

}  // namespace engine
