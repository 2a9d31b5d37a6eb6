#pragma once
// One outside analytics service as the manager sees it: each source turns the plugin's
// events into its own service's event names and parameters.
#include <NerrinPlugin/Analytics/AnalyticsSourceType.h>
#include <NerrinPlugin/Launcher/OrderedMap.h>

#include <string>
#include <string_view>

namespace NerrinPlugin::Analytics {

/// Free-form event parameters; services report them in insertion order.
using CustomParams = Launcher::OrderedMap<std::string>;

class IAnalyticsSource {
 public:
  virtual ~IAnalyticsSource() = default;

  virtual AnalyticsSourceType Type() const = 0;
  virtual void Init() = 0;
  virtual void RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) = 0;
  virtual void AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) = 0;
  virtual void RecordPurchase(std::string_view currency, int amount, std::string_view itemType,
                              std::string_view itemId, std::string_view cartType) = 0;
  virtual void RecordBannerEvent(bool success, std::string_view placement) = 0;
  virtual void RecordInterstitialAdEvent(bool success, std::string_view placement) = 0;
  virtual void RecordRewardedVideoEvent(bool success, std::string_view placement) = 0;
  virtual void RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                                   std::string_view itemId) = 0;
  /// `customParams` may be null (none given). A source never changes the caller's map:
  /// one map is handed to every source of a fan-out.
  virtual void RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) = 0;
  virtual void RecordErrorEvent(std::string_view message) = 0;
  virtual void RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) = 0;
};

}  // namespace NerrinPlugin::Analytics
