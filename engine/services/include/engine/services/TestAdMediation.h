#pragma once
// The "test ads" backend: an ad network that fills after a short delay (or fails, as
// configured), shows full-screen ads with a countdown and pays a reward when the countdown
// of a rewarded video runs out. All timing follows Update(dt); drawing is the presenter's.
#include <engine/math/Vector.h>
#include <engine/services/AdMediation.h>
#include <engine/services/AdPresenter.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Settings;
namespace services_detail {
class Deferred;
}

struct TestAdsConfig {
  double initDelaySeconds = 0.2;
  /// Time from a load request to its answer.
  double fillDelaySeconds = 1.0;
  /// false: every load fails with `failCode`.
  bool fill = true;
  AdErrorCode failCode = AdErrorCode::NoFill;
  /// Countdown of each full-screen format before the close button shows.
  double interstitialSeconds = 5.0;
  double rewardedSeconds = 15.0;
  /// Paid per impression, in US dollars.
  double revenue = 0.01;
  AdReward reward{"coins", 1};

  /// From "ads.test.initDelay", ".fillDelay", ".fill", ".failCode" (a code name such as "NoFill"),
  /// ".interstitialSeconds", ".rewardedSeconds" and ".revenue"; defaults for what is absent.
  static TestAdsConfig FromSettings(const Settings& settings);
};

class TestAdMediation : public AdMediation {
 public:
  explicit TestAdMediation(TestAdsConfig config = {});
  ~TestAdMediation() override;

  /// Takes effect from the next load request.
  void SetConfig(const TestAdsConfig& config) { _config = config; }
  /// May be null (headless runs): the ads then run their course unseen.
  void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }
  void SetScreen(Vector2Int size, Rect safeArea);

  /// The full-screen ad on screen, or nullptr.
  const FullScreenAd* currentAd() const;
  /// The close button: works once the countdown has run out; false before.
  bool Close();
  /// The player leaves before the end: the ad closes, a rewarded one without reward.
  void Cancel();
  /// Ends the countdown at once, as if watched to the end (the reward comes now).
  void Complete();
  void Click();
  void ClickBanner(std::string_view adUnitId);

  void SetSdkKey(std::string_view sdkKey) override { _sdkKey = sdkKey; }
  void SetUserId(std::string_view userId) override { _userId = userId; }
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
  void ShowAd(AdFormat format, std::string_view adUnitId, std::string_view placement) override;
  void Update(double dt) override;

 private:
  struct Unit {
    AdFormat format = AdFormat::Banner;
    BannerPosition position = BannerPosition::BottomCenter;
    bool loading = false;
    double loadIn = 0;
    bool ready = false;
    bool bannerShown = false;
    std::string placement;
  };

  AdInfo InfoFor(const std::string& adUnitId, const Unit& unit) const;
  void StartLoad(Unit& unit);
  void AnswerLoad(const std::string& adUnitId);
  void CountdownEnded();
  void EndAd();
  void BannerImpression(const std::string& adUnitId, const Unit& unit);

  TestAdsConfig _config;
  AdPresenter* _presenter = nullptr;
  Vector2Int _screen{720, 1280};
  Rect _safeArea{0, 0, 720, 1280};
  std::string _sdkKey, _userId;
  bool _initializing = false;
  bool _initialized = false;
  double _initIn = 0;
  std::map<std::string, Unit, std::less<>> _units;
  std::optional<FullScreenAd> _current;
  bool _currentOpened = false;
  int _creativeCounter = 0;
  std::unique_ptr<services_detail::Deferred> _deferred;
};

}  // namespace engine
