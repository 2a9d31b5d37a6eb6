#pragma once
// Attribution on desktop: events, impressions and clicks are records in the "attribution"
// outbox (sent to "attribution.endpoint" with the dev key as bearer token). Every install is
// organic; the store link follows "attribution.storeLinkFormat" ("{app}" = the app id).
#include <engine/net/fwd.h>
#include <engine/services/AttributionService.h>
#include <engine/services/Settings.h>

#include <memory>
#include <string>

namespace engine {

class Outbox;
namespace services_detail {
class Deferred;
}

class DesktopAttributionService : public AttributionService {
 public:
  DesktopAttributionService(const Settings& settings, HttpClient* http);
  ~DesktopAttributionService() override;

  void SetDebug(bool on) override { _debug = on; }
  void Init(std::string_view devKey, std::string_view appId, bool wantConversionData) override;
  void SetCustomerUserId(std::string_view id) override;
  void Start() override;
  void SendEvent(std::string_view name, const Params& values) override;
  void RecordCrossPromoteImpression(std::string_view promotedAppId, std::string_view campaign, const Params& params) override;
  void AttributeAndGenerateStoreLink(std::string_view promotedAppId, std::string_view campaign, const Params& params,
                                     LinkReceiver onLink) override;
  void DebugLog(std::string_view tag, std::string_view message) override;
  void Update(double dt) override;

  Outbox& outbox() { return *_outbox; }

 private:
  void Append(const std::string& line);

  Settings _settings;
  std::unique_ptr<Outbox> _outbox;
  std::unique_ptr<services_detail::Deferred> _deferred;
  std::string _appId;
  std::string _userId;
  bool _debug = false;
  bool _wantConversionData = false;
};

}  // namespace engine
