#pragma once
// The attribution service: in-app events, cross-promotion impressions and clicks, and the
// install's conversion data.
#include <engine/services/Callbacks.h>
#include <engine/services/Params.h>
#include <engine/services/Service.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AttributionService : public Service {
 public:
  using LinkReceiver = std::function<void(const std::string& link)>;

  virtual void SetDebug(bool on) = 0;
  /// `devKey` is a secret from the settings; `appId` may be empty. With `wantConversionData`
  /// the conversion notifications below are raised after Start.
  virtual void Init(std::string_view devKey, std::string_view appId, bool wantConversionData) = 0;
  virtual void SetCustomerUserId(std::string_view id) = 0;
  virtual void Start() = 0;
  /// Values are sent as text, in the given order.
  virtual void SendEvent(std::string_view name, const Params& values) = 0;
  virtual void RecordCrossPromoteImpression(std::string_view promotedAppId, std::string_view campaign,
                                            const Params& params) = 0;
  /// Attributes a click on a promoted app and hands its store link to `onLink`, later, on the
  /// main thread.
  virtual void AttributeAndGenerateStoreLink(std::string_view promotedAppId, std::string_view campaign,
                                             const Params& params, LinkReceiver onLink) = 0;
  /// A line in the service's own debug log (shown only in debug mode).
  virtual void DebugLog(std::string_view tag, std::string_view message) = 0;

  /// Conversion data of this install, as JSON text.
  Callbacks<const std::string&> conversionDataReceived;
  Callbacks<const std::string&> conversionDataFailed;
  /// The app was opened from an attributed link (deep link data as JSON text).
  Callbacks<const std::string&> appOpenAttribution;
  Callbacks<const std::string&> appOpenAttributionFailed;
};

}  // namespace engine
