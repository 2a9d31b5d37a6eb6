#pragma once
// Ad mediation: one SDK that loads and shows banners, interstitials and rewarded videos by
// ad unit id and reports every step through per-format notifications.
#include <engine/platform/Application.h>
#include <engine/services/AdTypes.h>
#include <engine/services/Callbacks.h>
#include <engine/services/Service.h>

#include <string_view>

namespace engine {

struct AdNotifications {
  Callbacks<const AdInfo&> loaded;
  Callbacks<const std::string& /*adUnitId*/, const AdError&> loadFailed;
  Callbacks<const AdInfo&> displayed;
  Callbacks<const AdInfo&, const AdError&> displayFailed;
  Callbacks<const AdInfo&> hidden;
  Callbacks<const AdInfo&> clicked;
  Callbacks<const AdInfo&> revenuePaid;
  /// Banners only.
  Callbacks<const AdInfo&> expanded;
  Callbacks<const AdInfo&> collapsed;
  /// Rewarded only; comes before `hidden` when the video was watched to its end.
  Callbacks<const AdInfo&, const AdReward&> rewardReceived;
};

class AdMediation : public Service {
 public:
  /// `sdkKey` is a secret from the settings.
  virtual void SetSdkKey(std::string_view sdkKey) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  /// Starts the SDK; `sdkInitialized` is raised when it is ready.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) = 0;
  virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  /// Where the banner sits, in pixels, origin at the screen's lower-left corner like the safe area.
  virtual Rect GetBannerLayout(std::string_view adUnitId) const = 0;
  /// Height of an adaptive banner `width` pixels wide; -1 = the full screen width.
  virtual float GetAdaptiveBannerHeight(float width = -1) const = 0;

  /// Full-screen formats (Interstitial, Rewarded).
  virtual void LoadAd(AdFormat format, std::string_view adUnitId) = 0;
  virtual bool IsAdReady(AdFormat format, std::string_view adUnitId) const = 0;
  virtual void ShowAd(AdFormat format, std::string_view adUnitId, std::string_view placement) = 0;

  Callbacks<> sdkInitialized;
  AdNotifications banner, interstitial, rewarded;
  AdNotifications& notifications(AdFormat format) {
    return format == AdFormat::Banner ? banner : format == AdFormat::Interstitial ? interstitial : rewarded;
  }
};

}  // namespace engine
