/*
 * Stands in for an attribution SDK by appending each call as a JSON record to an outbox and making
 * up the answers such a service would give. Init sets the app id, the authorisation header and
 * whether conversion data is wanted, so it belongs before Start. Conversion data and store links
 * reach the game through deferred calls that Update runs.
 */
#include <engine/services/DesktopAttributionService.h>
#include <engine/platform/Log.h>

#include "ServiceRecords.h"

#include <engine/platform/Json.h>

#include <filesystem>
#include <fstream>

namespace engine {

using services_detail::Json;
using services_detail::NewRecord;
using services_detail::ToJson;

namespace {
constexpr std::string_view DefaultStoreLinkFormat = "market://details?id={app}";
}

DesktopAttributionService::DesktopAttributionService(const Settings& settings, HttpClient* http)
    : _settings(settings),
      _outbox(services_detail::MakeOutbox(settings, http, "attribution")),
      _deferred(std::make_unique<services_detail::Deferred>()) {}

DesktopAttributionService::~DesktopAttributionService() = default;

void DesktopAttributionService::Append(const std::string& line) { _outbox->Append(line); }

void DesktopAttributionService::Init(std::string_view devKey, std::string_view appId, bool wantConversionData) {
  _appId = appId;
  _wantConversionData = wantConversionData;
  // Headers are read when a batch is sent, so records queued in an earlier run also go out under
  // this key.
  _outbox->SetHeaders(services_detail::BearerHeader(devKey));
  if (_debug)
    Log::Message("Attribution: initialised with dev key " + Settings::Redact(devKey) + ", app id " +
                 (_appId.empty() ? std::string("none") : _appId));
}

void DesktopAttributionService::SetCustomerUserId(std::string_view id) { _userId = id; }

void DesktopAttributionService::Start() {
  auto r = NewRecord("start");
  r["appId"] = _appId;
  r["user"] = _userId;
  Append(DumpCompact(r));
  if (!_wantConversionData) return;
  // The first start of an install is remembered in the data folder, as the service would on its side.
  auto marker = std::filesystem::path(_settings.dataFolder()) / "attribution_install";
  // The check must come before the marker is created, or every launch would look like a later one.
  // Only the file's existence counts; the user id written into it is not read here.
  bool firstLaunch = !std::filesystem::exists(marker);
  if (firstLaunch) std::ofstream(marker) << _userId;
  Json data;
  data["status"] = "Organic";
  data["is_first_launch"] = firstLaunch;
  // Raised from Update, so a listener attached right after Start still gets the data.
  _deferred->Add([this, text = DumpCompact(data)] { conversionDataReceived.Raise(text); });
}

void DesktopAttributionService::SendEvent(std::string_view name, const Params& values) {
  auto r = NewRecord("event");
  r["name"] = name;
  r["user"] = _userId;
  // Starting from an explicit object makes empty values print as {} instead of null.
  Json v = Json::object();
  // Values are sent as text here, while impressions and clicks pass their params through ToJson.
  for (const auto& [key, value] : values) v[key] = ParamToString(value);
  r["values"] = std::move(v);
  Append(DumpCompact(r));
}

void DesktopAttributionService::RecordCrossPromoteImpression(std::string_view promotedAppId, std::string_view campaign,
                                                             const Params& params) {
  auto r = NewRecord("impression");
  r["promotedApp"] = promotedAppId;
  r["campaign"] = campaign;
  r["params"] = ToJson(params);
  Append(DumpCompact(r));
}

void DesktopAttributionService::AttributeAndGenerateStoreLink(std::string_view promotedAppId, std::string_view campaign,
                                                              const Params& params, LinkReceiver onLink) {
  auto r = NewRecord("click");
  r["promotedApp"] = promotedAppId;
  r["campaign"] = campaign;
  r["params"] = ToJson(params);
  Append(DumpCompact(r));
  std::string link = _settings.GetString("attribution.storeLinkFormat", DefaultStoreLinkFormat);
  if (size_t at = link.find("{app}"); at != std::string::npos)
    link.replace(at, 5, services_detail::PercentEncode(promotedAppId));
  _deferred->Add([onLink = std::move(onLink), link] {
    if (onLink) onLink(link);
  });
}

void DesktopAttributionService::DebugLog(std::string_view tag, std::string_view message) {
  if (_debug) Log::Message("Attribution [" + std::string(tag) + "] " + _settings.RedactSecrets(message));
}

void DesktopAttributionService::Update(double dt) {
  _deferred->Run();
  _outbox->Update(dt);
}

}  // namespace engine
