#pragma once
// Reports the plugin's analytics events to the AppsFlyer attribution service, and
// attributes cross-promotion impressions and clicks (opening the promoted app's store page).
// Placed under the AnalyticsManager.
#include <NerrinPlugin/Analytics/AppsFlyerAnalyticsSetup.h>
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <NerrinPlugin/Analytics/IPManager.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/services/Params.h>

#include <functional>
#include <memory>
#include <string_view>

namespace NerrinPlugin::Analytics {

namespace detail {
class ConversionDataLog;
}

class AppsFlyerSource final : public engine::Component, public IAnalyticsSource {
  ENGINE_TYPE(AppsFlyerSource)

 public:
  static constexpr std::string_view PurchaseEvent = "purchase";
  static constexpr std::string_view BannerClickedEvent = "bannerClicked";
  static constexpr std::string_view BannerFailedEvent = "bannerFailed";
  static constexpr std::string_view InterstitialAdShownEvent = "interstitialAdShown";
  static constexpr std::string_view InterstitialAdFailedEvent = "interstitialAdFailed";
  static constexpr std::string_view RewardedVideoCompletedEvent = "rewardedVideoCompleted";
  static constexpr std::string_view RewardedVideoFailedEvent = "rewardedVideoFailed";
  static constexpr std::string_view ResourceEvent = "resourceChange";
  static constexpr std::string_view ProgressionEventPrefix = "Reached";  // goes after the progression's name
  static constexpr std::string_view ErrorEvent = "error";
  static constexpr std::string_view PurchaseCurrencyKey = "currency";
  static constexpr std::string_view PurchaseAmountKey = "amount";
  static constexpr std::string_view PurchaseItemTypeKey = "itemType";
  static constexpr std::string_view PurchaseItemIdKey = "itemId";
  static constexpr std::string_view PurchaseCartTypeKey = "cartType";
  static constexpr std::string_view AdSdkNameKey = "sdkName";
  static constexpr std::string_view AdPlacementKey = "placement";
  static constexpr std::string_view ErrorMessageKey = "message";
  static constexpr std::string_view XPromoModuleVersionKey = "xPromoModuleVersion";
  static constexpr std::string_view AdsModuleVersionKey = "asdModuleVersion";  // spelled so on the wire
  static constexpr std::string_view AnalyticsModuleVersionKey = "analyticsModuleVersion";
  static constexpr std::string_view InAppModuleVersionKey = "inAppModuleVersion";
  /// The build's company name: the campaign of every cross-promotion impression and click.
  static constexpr std::string_view CompanyName = "Nerrin";
  static constexpr std::string_view XPromoChannel = "nerrin_xpromo";

  using IPManager = Analytics::IPManager;
  using UserParametersCallback = std::function<void(const engine::Params& parameters)>;

  AppsFlyerSource();
  ~AppsFlyerSource() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnDestroyed() override;

  AnalyticsSourceType Type() const override { return AnalyticsSourceType::AppsFlyer; }
  /// Debug mode, the Android dev key, the player id, then starts the SDK.
  void Init() override;
  void RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) override;
  /// The store link comes back later from the SDK and is opened with the system.
  void AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) override;
  void RecordPurchase(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                      std::string_view cartType) override;
  void RecordBannerEvent(bool success, std::string_view placement) override;
  void RecordInterstitialAdEvent(bool success, std::string_view placement) override;
  void RecordRewardedVideoEvent(bool success, std::string_view placement) override;
  void RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                           std::string_view itemId) override;
  void RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) override;
  void RecordErrorEvent(std::string_view message) override;
  void RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) override;

  /// The device parameters sent with a cross-promotion impression or click, handed to
  /// `callback` before this returns.
  void GetUserParameters(std::string_view creativeId, const UserParametersCallback& callback) const;

  /// Read from the settings on first use; the clean-up may overwrite it before Init.
  AppsFlyerAnalyticsSetup& setup();
  bool isDebug() const { return _isDebug; }
  void SetDebug(bool on) { _isDebug = on; }
  bool getConversionData() const { return _getConversionData; }
  void SetGetConversionData(bool on) { _getConversionData = on; }

 private:
  void GetUserParametersInner(std::string_view creativeId, const UserParametersCallback& callback,
                              std::string_view advertisingId) const;
  void SendAdEvent(std::string_view eventName, std::string_view sdkName, std::string_view placement);
  /// The custom parameters (a copy: the caller's map is shared with the other services)
  /// with the module version set in place or added last.
  engine::Params WithModuleVersion(const CustomParams* customParams) const;

  std::unique_ptr<AppsFlyerAnalyticsSetup> _setup;
  bool _isDebug = false;
  bool _getConversionData = false;
  std::unique_ptr<detail::ConversionDataLog> _conversionLog;
};

}  // namespace NerrinPlugin::Analytics
