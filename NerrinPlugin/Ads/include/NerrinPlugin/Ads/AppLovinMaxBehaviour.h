#pragma once
// The game's one ad source: banner, interstitial and rewarded video over the ad-mediation
// service. Starts the SDK once, keeps per-kind state, retries failed loads with a growing
// delay, preloads the next full-screen ad after each display, works out the screen area
// the banner leaves free, answers each rewarded request exactly once and reports ad
// outcomes to the analytics manager.
#include <NerrinPlugin/Ads/AppLovinMaxSettings.h>
#include <NerrinPlugin/Ads/IBannerSource.h>
#include <NerrinPlugin/Ads/IInterstitialSource.h>
#include <NerrinPlugin/Ads/IRewardedSource.h>
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AdMediation;
struct AdInfo;
struct AdError;
struct AdReward;
}  // namespace engine

namespace NerrinPlugin::Ads {

class AppLovinMaxBehaviour final : public engine::Component,
                                   public IBannerSource,
                                   public IInterstitialSource,
                                   public IRewardedSource {
  ENGINE_TYPE(AppLovinMaxBehaviour)

 public:
  static constexpr const char* APP_LOVIN_MAX_SDK_NAME = "AppLovinMAX";
  static constexpr int INTERSTITIAL_RETRY_ATTEMPTS_MAX = 5;
  static constexpr int REWARDED_RETRY_ATTEMPTS_MAX = 5;
  /// Where the settings come from when the editor field is unset.
  static constexpr const char* SETTINGS_RESOURCE = "ScriptableObjects/AppLovinSettingsAndroid";
  /// Module key whose version the SDK-ready line reports.
  static constexpr const char* MODULE_KEY = "ads-applovin";

  /// Seconds before a full-screen load is tried again after `failures` consecutive failed
  /// loads: 2, 4, 8, 16, and from the fifth failure on every 16 s until one succeeds.
  static float RetryDelay(int failures);
  /// Real seconds a rewarded video may stay on screen without its close before its caller is
  /// answered Failed, so a close that never comes cannot block every later video.
  static constexpr float REWARDED_SHOW_TIMEOUT_SECONDS = 180.0f;

  AppLovinMaxBehaviour();
  ~AppLovinMaxBehaviour() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnDestroyed() override;

  /// The settings in use: the editor's, else the resource, else the default settings alone.
  const AppLovinMaxSettings& settings() const;

  bool innerInitialized() const { return _innerInitialized; }
  bool bannerTemporarilyHidden() const { return _bannerTemporarilyHidden; }
  int interstitialRetryAttempts() const { return _interstitialRetryAttempts; }
  int rewardedRetryAttempts() const { return _rewardedRetryAttempts; }
  /// A rewarded video is on screen and its caller not answered yet.
  bool rewardedPending() const { return _rewardedShowing; }

 private:
  enum class Kind { Banner, Interstitial, Rewarded };
  using Unsubscriber = std::function<void()>;

  engine::Routine RewardedTimeout();

  // IBannerSource
  bool BannerIsInitialized() const override;
  bool BannerIsLoaded() const override { return _bannerLoaded; }
  bool BannerIsShown() const override { return _bannerShown; }
  std::string BannerSdkName() const override { return APP_LOVIN_MAX_SDK_NAME; }
  engine::Rect BannerCurrentRect() const override;
  void BannerInit(PlacementCheck placementCheck) override;
  void BannerLoad(BannerLocation location) override;
  void BannerShow(const std::string& placement) override;
  void BannerHide() override;
  void BannerToggleActive(bool active) override;

  // IInterstitialSource
  bool InterstitialIsInitialized() const override;
  bool InterstitialIsLoaded() const override;
  std::string InterstitialSdkName() const override { return APP_LOVIN_MAX_SDK_NAME; }
  void InterstitialInit(PlacementCheck placementCheck) override;
  void InterstitialLoad() override;
  void InterstitialShow(const std::string& placement) override;

  // IRewardedSource
  bool RewardedIsInitialized() const override;
  bool RewardedIsLoaded() const override;
  std::string RewardedSdkName() const override { return APP_LOVIN_MAX_SDK_NAME; }
  void RewardedInit(PlacementCheck placementCheck) override;
  void RewardedLoad() override;
  void RewardedShow(const std::string& placement, RewardedCallback callback) override;

  void StartSdk();
  void OnSdkReady();
  void Subscribe(Kind kind);
  bool PlacementAllowed(const PlacementCheck& check, const std::string& placement) const;
  void ShowBannerNow(const std::string& placement);
  void HideBannerNow();
  void ScheduleLoad(Kind kind, float seconds);
  engine::Routine LoadAfter(Kind kind, float seconds);
  void AnswerRewarded(RewardedVideoResult result);

  void OnBannerLoadedNotice(const engine::AdInfo& info);
  void OnBannerLoadFailedNotice(const engine::AdError& error);
  void OnBannerClickedNotice(const engine::AdInfo& info);
  void OnInterstitialLoadedNotice(const engine::AdInfo& info);
  void OnInterstitialLoadFailedNotice(const engine::AdError& error);
  void OnInterstitialDisplayedNotice(const engine::AdInfo& info);
  void OnInterstitialDisplayFailedNotice(const engine::AdInfo& info, const engine::AdError& error);
  void OnInterstitialHiddenNotice(const engine::AdInfo& info);
  void OnRewardedLoadedNotice(const engine::AdInfo& info);
  void OnRewardedLoadFailedNotice(const engine::AdError& error);
  void OnRewardedDisplayedNotice(const engine::AdInfo& info);
  void OnRewardedDisplayFailedNotice(const engine::AdInfo& info, const engine::AdError& error);
  void OnRewardedRewardNotice(const engine::AdInfo& info, const engine::AdReward& reward);
  void OnRewardedHiddenNotice(const engine::AdInfo& info);

  engine::AssetRef<AppLovinMaxSettings> _settingsAndroid;
  engine::AssetRef<AppLovinMaxSettings> _settingsIOS;
  // A copy taken on first use, so a reloaded or unloaded asset cannot pull ids away mid-run.
  mutable std::unique_ptr<AppLovinMaxSettings> _settings;

  PlacementCheck _bannerPlacementCheck;
  PlacementCheck _interstitialPlacementCheck;
  PlacementCheck _rewardedPlacementCheck;

  bool _innerInitialized = false;
  bool _bannerInitialized = false;
  bool _bannerLoaded = false;
  bool _bannerShown = false;
  bool _bannerTemporarilyHidden = false;
  // Whether the game's last word was Show (not Hide): what switching back on restores.
  bool _bannerWanted = false;
  std::string _hiddenPlacement;

  bool _interstitialInitialized = false;
  int _interstitialRetryAttempts = 0;
  engine::RoutineHandle _interstitialReload;

  bool _rewardedInitialized = false;
  RewardedCallback _rewardedCallback;
  // Set from a show until its one answer, even when the caller gave no callback.
  bool _rewardedShowing = false;
  int _rewardedRetryAttempts = 0;
  engine::RoutineHandle _rewardedReload;
  engine::RoutineHandle _rewardedTimeout;

  // Each undo belongs to the service it was made on and only runs while that one is installed.
  std::vector<std::pair<engine::AdMediation*, Unsubscriber>> _subscriptions;
};

}  // namespace NerrinPlugin::Ads
