#pragma once
// Reports the plugin's analytics events to Firebase Analytics. The SDK checks its
// dependencies asynchronously at start-up; every event before that check has succeeded is
// dropped. Placed under the AnalyticsManager.
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string_view>

namespace NerrinPlugin::Analytics {

class FirebaseAnalyticsSource final : public engine::Component, public IAnalyticsSource {
  ENGINE_TYPE(FirebaseAnalyticsSource)

 public:
  static constexpr std::string_view BannerClickedEvent = "BannerClicked";
  static constexpr std::string_view BannerFailedEvent = "BannerFailed";
  static constexpr std::string_view InterstitialAdShownEvent = "InterstitialAdShown";
  static constexpr std::string_view InterstitialAdFailedEvent = "InterstitialAdFailed";
  static constexpr std::string_view RewardedVideoCompletedEvent = "RewardedVideoCompleted";
  static constexpr std::string_view RewardedVideoFailedEvent = "RewardedVideoFailed";
  static constexpr std::string_view ResourceEvent = "ResourceChanged";
  static constexpr std::string_view ErrorEvent = "Error";
  static constexpr std::string_view CrossPromoAppIdKey = "appId";
  static constexpr std::string_view CrossPromoCreativeIdKey = "creativeId";
  static constexpr std::string_view PurchaseCurrencyKey = "currency";
  static constexpr std::string_view PurchaseAmountKey = "amount";
  static constexpr std::string_view PurchaseItemTypeKey = "itemType";
  static constexpr std::string_view PurchaseItemIdKey = "itemId";
  static constexpr std::string_view PurchaseCartTypeKey = "cartType";
  static constexpr std::string_view AdSdkNameKey = "sdkName";
  static constexpr std::string_view AdPlacementKey = "placement";
  static constexpr std::string_view ProgressionKey = "progression01";
  static constexpr std::string_view ErrorMessageKey = "message";
  static constexpr std::string_view XPromoModuleVersionKey = "xPromoModuleVersion";
  static constexpr std::string_view AdsModuleVersionKey = "asdModuleVersion";  // spelled so on the wire
  static constexpr std::string_view AnalyticsModuleVersionKey = "analyticsModuleVersion";
  static constexpr std::string_view InAppModuleVersionKey = "inAppModuleVersion";

  AnalyticsSourceType Type() const override { return AnalyticsSourceType::Firebase; }
  /// Starts the dependency check (once); the result arrives later on the main thread.
  void Init() override;
  /// False until the dependency check has succeeded; events meanwhile are lost.
  bool Initialized() const { return _initialized; }

  void RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) override;
  /// Reports the click only: the store is opened by the attribution source.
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

 private:
  void OnDependenciesChecked(bool available);
  void SendPromotionEvent(std::string_view eventName, std::string_view appId, std::string_view creativeId);
  void SendAdEvent(std::string_view eventName, std::string_view sdkName, std::string_view placement);

  bool _initialized = false;
  bool _checkStarted = false;
};

}  // namespace NerrinPlugin::Analytics
