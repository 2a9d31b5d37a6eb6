#pragma once
// Reports the plugin's analytics events to GameAnalytics through its typed event calls
// (business, ad, resource, progression, error, design). Cross-promotion is not reported
// there. Placed under the AnalyticsManager.
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string_view>

namespace NerrinPlugin::Analytics {

class GameAnalyticsSource final : public engine::Component, public IAnalyticsSource {
  ENGINE_TYPE(GameAnalyticsSource)

 public:
  /// Keys read from the custom parameters.
  static constexpr std::string_view ProgressionScoreKey = "score";
  static constexpr std::string_view Progression02Key = "progression02";
  static constexpr std::string_view Progression03Key = "progression03";
  static constexpr std::string_view DesignValueKey = "eventValue";

  AnalyticsSourceType Type() const override { return AnalyticsSourceType::GameAnalytics; }
  /// Sets the player id and starts the SDK; on the iPhone only once the player has
  /// answered the tracking-permission prompt (whatever the answer).
  void Init() override;

  void RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) override;
  void AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) override;
  void RecordPurchase(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                      std::string_view cartType) override;
  void RecordBannerEvent(bool success, std::string_view placement) override;
  void RecordInterstitialAdEvent(bool success, std::string_view placement) override;
  void RecordRewardedVideoEvent(bool success, std::string_view placement) override;
  /// Positive amounts are a source, negative ones a sink (sent as their size), zero neither.
  void RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                           std::string_view itemId) override;
  /// Reads "progression02", "progression03" and "score" from the custom parameters.
  void RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) override;
  void RecordErrorEvent(std::string_view message) override;
  /// Reads "eventValue" from the custom parameters.
  void RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) override;
};

}  // namespace NerrinPlugin::Analytics
