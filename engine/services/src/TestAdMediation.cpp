/*
 * Simulates ad loading and showing with timers and configured results. Update must be called with
 * the elapsed seconds: it counts down the ad on screen, the pending loads and the SDK start, then
 * runs the deferred work. A filled load marks its unit ready, ShowAd uses that readiness up, and
 * Close or Cancel ends the ad. One full-screen ad at a time is held in _current, while units sit
 * in a map keyed by ad unit id. Results reach callers through notification events and an optional
 * presenter.
 */
#include <engine/services/TestAdMediation.h>
#include <engine/net/NetworkReachability.h>
#include <engine/platform/Log.h>
#include <engine/services/Settings.h>

#include "ServiceRecords.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {
// Frame times add up with rounding: ten frames of 0.1 s must finish a one-second wait.
constexpr double TimerSlack = 1e-9;
}  // namespace

TestAdsConfig TestAdsConfig::FromSettings(const Settings& settings) {
  TestAdsConfig c;
  c.initDelaySeconds = settings.GetNumber("ads.test.initDelay", c.initDelaySeconds);
  c.fillDelaySeconds = settings.GetNumber("ads.test.fillDelay", c.fillDelaySeconds);
  c.fill = settings.GetBool("ads.test.fill", c.fill);
  std::string code = settings.GetString("ads.test.failCode");
  if (!code.empty() && !ParseAdErrorCode(code, c.failCode))
    Log::Warning("Setting ads.test.failCode names no ad error code: " + code);
  c.interstitialSeconds = settings.GetNumber("ads.test.interstitialSeconds", c.interstitialSeconds);
  c.rewardedSeconds = settings.GetNumber("ads.test.rewardedSeconds", c.rewardedSeconds);
  c.revenue = settings.GetNumber("ads.test.revenue", c.revenue);
  return c;
}

TestAdMediation::TestAdMediation(TestAdsConfig config)
    : _config(std::move(config)), _deferred(std::make_unique<services_detail::Deferred>()) {}

TestAdMediation::~TestAdMediation() = default;

void TestAdMediation::SetScreen(Vector2Int size, Rect safeArea) {
  _screen = size;
  _safeArea = safeArea;
}

// Null while an ad is only queued: ShowAd fills _current at once, but the ad counts as open once
// its deferred step has set _currentOpened. The pointer leads into _current, so it ends with
// EndAd.
const FullScreenAd* TestAdMediation::currentAd() const { return _current && _currentOpened ? &*_current : nullptr; }

void TestAdMediation::InitializeSdk() {
  // A repeated call, during or after the start, neither restarts the wait nor raises
  // sdkInitialized twice.
  if (_initializing || _initialized) return;
  _initializing = true;
  _initIn = _config.initDelaySeconds;
  Log::Message("Test ads: starting with SDK key " + Settings::Redact(_sdkKey) + " for user " + _userId);
}

// Does not set revenue; BannerImpression and ShowAd's deferred step fill it in on their own copies
// before raising revenuePaid.
AdInfo TestAdMediation::InfoFor(const std::string& adUnitId, const Unit& unit) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.format = unit.format;
  info.networkName = "Test Ads";
  info.placement = unit.placement;
  info.creativeId = "test-creative-" + std::to_string(_creativeCounter);
  return info;
}

void TestAdMediation::StartLoad(Unit& unit) {
  // A loading unit keeps its running timer and a ready one keeps its ad; neither gets a second
  // answer.
  if (unit.ready || unit.loading) return;
  unit.loading = true;
  unit.loadIn = _config.fillDelaySeconds;
}

// Ends a load with either loaded or loadFailed. The network is tested first, so being offline wins
// over the configured failure and fails the load even with fill on.
void TestAdMediation::AnswerLoad(const std::string& adUnitId) {
  Unit& unit = _units[adUnitId];
  unit.loading = false;
  AdNotifications& n = notifications(unit.format);
  AdError error;
  if (!NetworkReachability::IsReachable())
    error = {AdErrorCode::NoNetwork, "No network"};
  else if (!_config.fill)
    error = {_config.failCode, std::string("Test ads are set to fail with ") + AdErrorCodeName(_config.failCode)};
  else {
    // Set before loaded is raised, so a handler may call ShowAd at once and find the unit ready.
    unit.ready = true;
    ++_creativeCounter;
    n.loaded.Raise(InfoFor(adUnitId, unit));
    if (unit.format == AdFormat::Banner && unit.bannerShown) BannerImpression(adUnitId, unit);
    return;
  }
  unit.ready = false;
  n.loadFailed.Raise(adUnitId, error);
}

void TestAdMediation::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  Unit& unit = _units[std::string(adUnitId)];
  unit.format = AdFormat::Banner;
  unit.position = position;
  StartLoad(unit);
}

void TestAdMediation::SetBannerPlacement(std::string_view adUnitId, std::string_view placement) {
  _units[std::string(adUnitId)].placement = placement;
}

void TestAdMediation::SetBannerExtraParameter(std::string_view, std::string_view, std::string_view) {
  // Test banners are always adaptive; other parameters mean nothing here.
}

void TestAdMediation::BannerImpression(const std::string& adUnitId, const Unit& unit) {
  if (_presenter) _presenter->BannerChanged(true, GetBannerLayout(adUnitId));
  AdInfo info = InfoFor(adUnitId, unit);
  info.revenue = _config.revenue;
  banner.revenuePaid.Raise(info);
}

void TestAdMediation::ShowBanner(std::string_view adUnitId) {
  auto it = _units.find(adUnitId);
  if (it == _units.end() || it->second.format != AdFormat::Banner) return;
  bool wasShown = it->second.bannerShown;
  it->second.bannerShown = true;
  // Only a change from hidden to shown counts, so repeated calls pay no extra revenue. If the fill
  // is still pending, AnswerLoad makes the impression when it arrives.
  if (!wasShown && it->second.ready) BannerImpression(it->first, it->second);
}

void TestAdMediation::HideBanner(std::string_view adUnitId) {
  auto it = _units.find(adUnitId);
  if (it == _units.end() || !it->second.bannerShown) return;
  // ready stays set, so a later ShowBanner shows the banner without a new load and pays another
  // impression.
  it->second.bannerShown = false;
  if (_presenter) _presenter->BannerChanged(false, GetBannerLayout(adUnitId));
}

float TestAdMediation::GetAdaptiveBannerHeight(float width) const {
  // A 320x50 banner scaled to the width, never under 50 pixels.
  float w = width < 0 ? static_cast<float>(_screen.x) : width;
  // A width of 390 gives 60.9, rounded to 61; a width of 200 gives 31.25 and is raised to 50.
  return std::max(50.0f, std::round(w * 50.0f / 320.0f));
}

Rect TestAdMediation::GetBannerLayout(std::string_view adUnitId) const {
  auto it = _units.find(adUnitId);
  if (it == _units.end()) return {};
  // -1 picks the screen width, so the height follows the whole screen even where the safe area is
  // narrower.
  float h = GetAdaptiveBannerHeight(-1);
  Rect r{_safeArea.x, _safeArea.y, _safeArea.width, h};
  // y grows upwards, so the safe area's own y is the bottom edge. With y 40, height 800 and a
  // 50-pixel banner, the top position gives 790 and the centre 415.
  switch (it->second.position) {
    case BannerPosition::BottomCenter: break;
    case BannerPosition::TopCenter: r.y = _safeArea.y + _safeArea.height - h; break;
    case BannerPosition::Centered: r.y = _safeArea.y + (_safeArea.height - h) * 0.5f; break;
  }
  return r;
}

void TestAdMediation::LoadAd(AdFormat format, std::string_view adUnitId) {
  if (format == AdFormat::Banner) {
    Log::Warning("Test ads: banners load through CreateBanner");
    return;
  }
  if (!_initialized) {
    // Queued rather than raised here, so LoadAd returns before the failure handler runs. The id is
    // copied because the view's text may be gone by then.
    _deferred->Add([this, id = std::string(adUnitId), format] {
      notifications(format).loadFailed.Raise(id, {AdErrorCode::Unspecified, "The SDK is not initialised"});
    });
    return;
  }
  Unit& unit = _units[std::string(adUnitId)];
  unit.format = format;
  StartLoad(unit);
}

bool TestAdMediation::IsAdReady(AdFormat format, std::string_view adUnitId) const {
  auto it = _units.find(adUnitId);
  return it != _units.end() && it->second.format == format && it->second.ready;
}

void TestAdMediation::ShowAd(AdFormat format, std::string_view adUnitId, std::string_view placement) {
  Unit& unit = _units[std::string(adUnitId)];
  if (format != AdFormat::Banner) unit.format = format;
  unit.placement = placement;
  AdInfo info = InfoFor(std::string(adUnitId), unit);
  auto failLater = [&](AdErrorCode code, const char* message) {
    _deferred->Add([this, info, code, message] { notifications(info.format).displayFailed.Raise(info, {code, message}); });
  };
  if (format == AdFormat::Banner) return;
  if (_current) return failLater(AdErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing");
  if (!unit.ready) return failLater(AdErrorCode::FullscreenAdNotReady, "No ad is loaded for this unit");

  // One load pays for one showing. While ready stayed set, StartLoad would ignore the request for
  // the next ad.
  unit.ready = false;
  double seconds = format == AdFormat::Rewarded ? _config.rewardedSeconds : _config.interstitialSeconds;
  // Taken now, before the ad opens, so a second ShowAd in the same frame fails with
  // FullscreenAdAlreadyShowing.
  _current = FullScreenAd{info, seconds, seconds, false};
  _currentOpened = false;
  _deferred->Add([this] {
    // Cancel may have ended the ad before this step ran.
    if (!_current || _currentOpened) return;
    _currentOpened = true;
    // Copied because a displayed handler may call Cancel, which resets _current while revenuePaid
    // is still to be raised.
    AdInfo shown = _current->info;
    if (_presenter) _presenter->FullScreenAdOpened(*_current);
    notifications(shown.format).displayed.Raise(shown);
    shown.revenue = _config.revenue;
    notifications(shown.format).revenuePaid.Raise(shown);
  });
}

void TestAdMediation::CountdownEnded() {
  if (!_current) return;
  _current->remaining = 0;
  if (_current->info.format == AdFormat::Rewarded && !_current->rewardGranted) {
    // Set before the event, so a handler that calls Complete does not earn the reward again.
    _current->rewardGranted = true;
    AdInfo info = _current->info;
    rewarded.rewardReceived.Raise(info, _config.reward);
  }
}

void TestAdMediation::EndAd() {
  FullScreenAd ended = *_current;
  _current.reset();  // before the notification, so its handlers may show the next ad
  _currentOpened = false;
  if (_presenter) _presenter->FullScreenAdClosed(ended);
  notifications(ended.info.format).hidden.Raise(ended.info);
}

bool TestAdMediation::Close() {
  if (!currentAd() || !_current->closable()) return false;
  EndAd();
  return true;
}

void TestAdMediation::Cancel() {
  // Unlike Close, this also works before the ad has opened and does not ask closable(). A rewarded
  // ad cut short this way raises hidden without rewardReceived.
  if (_current) EndAd();
}

void TestAdMediation::Complete() {
  if (currentAd()) CountdownEnded();
}

void TestAdMediation::Click() {
  if (currentAd()) notifications(_current->info.format).clicked.Raise(_current->info);
}

void TestAdMediation::ClickBanner(std::string_view adUnitId) {
  auto it = _units.find(adUnitId);
  if (it != _units.end() && it->second.bannerShown && it->second.ready) banner.clicked.Raise(InfoFor(it->first, it->second));
}

void TestAdMediation::Update(double dt) {
  if (currentAd() && _current->remaining > 0) {
    _current->remaining -= dt;
    if (_current->remaining <= TimerSlack) CountdownEnded();
  }

  std::vector<std::string> due;
  for (auto& [id, unit] : _units)
    if (unit.loading && (unit.loadIn -= dt) <= TimerSlack) due.push_back(id);
  for (const auto& id : due) AnswerLoad(id);  // handlers may add units: not while walking the map

  // The wait shrinks only here, so even a zero delay finishes in the next Update and not inside
  // InitializeSdk.
  if (_initializing && (_initIn -= dt) <= TimerSlack) {
    _initializing = false;
    // Set before the event, so its handlers can call LoadAd and have the load accepted.
    _initialized = true;
    sdkInitialized.Raise();
  }
  // Runs last, so a ShowAd made by a handler above is already queued.
  _deferred->Run();
}

}  // namespace engine
