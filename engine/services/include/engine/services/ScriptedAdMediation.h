#pragma once
// Test backend: records every call; the test decides when loads succeed or fail and what the
// player does with a shown ad, by raising the SDK's notifications through the methods below.
#include <engine/services/AdMediation.h>
#include <engine/services/CallRecorder.h>

#include <map>
#include <string>

namespace engine {

class ScriptedAdMediation : public AdMediation, public CallRecorder {
 public:
  void SetSdkKey(std::string_view sdkKey) override;
  void SetUserId(std::string_view userId) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) override;
  void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  Rect GetBannerLayout(std::string_view adUnitId) const override;
  float GetAdaptiveBannerHeight(float width) const override;
  void LoadAd(AdFormat format, std::string_view adUnitId) override;
  bool IsAdReady(AdFormat format, std::string_view adUnitId) const override;
  /// Only recorded and the ad used up: the test then calls Display, FailDisplay, Reward, Hide.
  void ShowAd(AdFormat format, std::string_view adUnitId, std::string_view placement) override;

  /// The SDK becomes ready: raises sdkInitialized.
  void FinishInitialization();
  void FinishLoad(std::string_view adUnitId, std::string creativeId = "creative");
  void FailLoad(std::string_view adUnitId, AdErrorCode code, std::string message = "load failed");
  void Display(std::string_view adUnitId);
  void FailDisplay(std::string_view adUnitId, AdErrorCode code, std::string message = "display failed");
  void Reward(std::string_view adUnitId, AdReward reward = {"coins", 1});
  void Hide(std::string_view adUnitId);
  void Click(std::string_view adUnitId);
  void Expand(std::string_view adUnitId);
  void Collapse(std::string_view adUnitId);
  void PayRevenue(std::string_view adUnitId, double revenue);
  void SetReady(std::string_view adUnitId, bool ready);

  void SetBannerLayout(Rect layout) { _bannerLayout = layout; }
  void SetAdaptiveBannerHeight(float height) { _bannerHeight = height; }
  /// What a notification for that unit carries now (format, last placement, creative id).
  AdInfo InfoFor(std::string_view adUnitId) const;

 private:
  struct Unit {
    AdFormat format = AdFormat::Banner;
    bool ready = false;
    std::string placement;
    std::string creativeId;
  };

  Unit& UnitFor(std::string_view adUnitId);

  bool _initialized = false;
  std::map<std::string, Unit, std::less<>> _units;
  Rect _bannerLayout{};
  float _bannerHeight = 0;
};

}  // namespace engine
