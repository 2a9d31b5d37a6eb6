/*
 * Connects the plugin's three ad source interfaces (banner, interstitial, rewarded) to the
 * engine's ad mediation SDK. Each Init subscribes to the notifications of its own kind, sets its
 * flag and then starts the SDK, which happens once for all kinds. Load and Show calls go straight
 * to the SDK, and the results come back later through the On...Notice methods, which update state,
 * report to analytics and raise the source events. Full-screen ads reload themselves through
 * ScheduleLoad, after a failure or once an ad is used up. A rewarded video also has a caller
 * waiting, and AnswerRewarded is the one place that answers a video that was started.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/AppLovinMaxBehaviour.h>

#include "AdsLog.h"

#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <engine/core/Fields.h>
#include <engine/core/Resources.h>
#include <engine/platform/Application.h>
#include <engine/services/AdMediation.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>

#include <algorithm>
#include <cmath>

namespace NerrinPlugin::Ads {

using engine::AdFormat;
using engine::AdMediation;
using Logging::LogSeverity;

namespace {

// Looked up on every call instead of being kept, so a replaced service is picked up at once.
// OnDestroyed relies on this to tell an old service from the current one.
AdMediation& Sdk() { return engine::Services::adMediation(); }

// Can be null, so callers test the result before recording. Sharing a name with the namespace
// works because a name before :: is looked up among namespaces and types only.
Analytics::AnalyticsManager* Analytics() { return Analytics::AnalyticsManager::Instance(); }

// A full-screen ad that was just used up is replaced after this long.
constexpr float NextAdDelay = 1.0f;

std::string Details(const engine::AdInfo& info) {
  return info.placement + ", creative idenfitier: " + info.creativeId;
}

std::string ErrorText(const engine::AdError& error) {
  return "message: " + error.message + ", error code: " + engine::AdErrorCodeName(error.code);
}

// There is no default case: a value that matches neither label falls out of the switch and gives
// Centered.
engine::BannerPosition PositionOf(BannerLocation location) {
  switch (location) {
    case BannerLocation::Top: return engine::BannerPosition::TopCenter;
    case BannerLocation::Bottom: return engine::BannerPosition::BottomCenter;
  }
  return engine::BannerPosition::Centered;
}

// Subscribes `handler` (called with the behaviour and the notification's arguments) for as
// long as the behaviour lives, and remembers how to undo it.
template <class Handler, class... Args>
void Listen(std::vector<std::pair<AdMediation*, std::function<void()>>>& undo, AdMediation& sdk,
            engine::Callbacks<Args...>& callbacks, AppLovinMaxBehaviour* owner, Handler handler) {
  // The handler holds a Ref and not a bare pointer, so a notification that arrives after the
  // behaviour is gone finds null and does nothing.
  auto token = callbacks.Subscribe([self = engine::Ref<AppLovinMaxBehaviour>(owner), handler](Args... args) {
    if (AppLovinMaxBehaviour* live = self.get()) handler(*live, args...);
  });
  // The undo step keeps a reference to a callback list inside this SDK object and must not run
  // once that object is gone. The SDK's address is stored beside it so that OnDestroyed can check.
  undo.emplace_back(&sdk, [&callbacks, token] { callbacks.Unsubscribe(token); });
}

}  // namespace

// The schedule doubles up to its last step (16 s) and then holds there: callers only show
// what IsLoaded reports, so a source that gave up retrying would stay empty for the rest of
// the run once the network came back.
float AppLovinMaxBehaviour::RetryDelay(int failures) {
  static_assert(INTERSTITIAL_RETRY_ATTEMPTS_MAX == REWARDED_RETRY_ATTEMPTS_MAX);
  // Two to the power of the clamped count: failures 1, 2, 3 and 4 give 2, 4, 8 and 16 s, and a
  // fifth still gives 16. The lower clamp makes a count of 0 wait 2 s as well.
  return std::ldexp(1.0f, std::clamp(failures, 1, INTERSTITIAL_RETRY_ATTEMPTS_MAX - 1));
}

AppLovinMaxBehaviour::AppLovinMaxBehaviour() = default;
// Destroying the unique_ptr in _settings needs the full AppLovinMaxSettings type, which is known
// here.
AppLovinMaxBehaviour::~AppLovinMaxBehaviour() = default;

void AppLovinMaxBehaviour::Fields(engine::FieldVisitor& f) {
  f("_settingsAndroid", _settingsAndroid)("_settingsIOS", _settingsIOS);
}

void AppLovinMaxBehaviour::OnDestroyed() {
  // The video's caller waits for exactly one answer; no close will reach a destroyed source.
  if (_rewardedShowing) {
    detail::Report(LogSeverity::Warning, "AppLovin: the ad source is destroyed while a rewarded video is on screen");
    // Also stops the timeout routine and clears _rewardedShowing, so no later path can answer the
    // same caller again.
    AnswerRewarded(RewardedVideoResult::Cancelled);
  }
  AdMediation* current = &Sdk();
  // Subscriptions made on a service that has since been replaced are dropped without being undone,
  // because their callback lists may no longer exist.
  for (auto& [sdk, undo] : _subscriptions)
    if (sdk == current) undo();
  _subscriptions.clear();
}

// Builds the settings on first use and returns the same object from then on, which is why callers
// can hold references to its ids. The values are copied into an object of its own, so the asset is
// not modified. An id left empty switches its ad kind off: the methods of that kind return early.
const AppLovinMaxSettings& AppLovinMaxBehaviour::settings() const {
  if (_settings) return *_settings;
  _settings = std::make_unique<AppLovinMaxSettings>();
  const AppLovinMaxSettings* source = _settingsAndroid.get();
  // The directly assigned asset wins; the resource path is tried only when there is none.
  if (!source) {
    std::string error;
    source = engine::Resources::LoadAt<AppLovinMaxSettings>(std::string("resources/") + SETTINGS_RESOURCE, &error);
    if (!source)
      detail::Report(LogSeverity::Warning, std::string("AppLovin: no settings asset at ") + SETTINGS_RESOURCE +
                                               (error.empty() ? std::string() : " (" + error + ")") +
                                               "; taking the ad ids from the settings file alone");
  }
  if (source) {
    _settings->sdkKey = source->sdkKey;
    _settings->bannerId = source->bannerId;
    _settings->interstitialId = source->interstitialId;
    _settings->rewardedId = source->rewardedId;
    _settings->adMobAppId = source->adMobAppId;
  } else {
    // Needed only without an asset, since AppLovinMaxSettings::OnLoaded already lays the settings
    // file over an asset's values.
    _settings->ApplySettings(engine::Settings::LoadDefault());
  }
  return *_settings;
}

// ---- SDK start ------------------------------------------------------------------------

void AppLovinMaxBehaviour::StartSdk() {
  // All three Init methods end here, and the first one to arrive starts the SDK. Each sets its own
  // flag before calling, so that OnSdkReady announces its kind even if the SDK becomes ready
  // inside InitializeSdk.
  if (_innerInitialized) return;
  _innerInitialized = true;
  AdMediation& sdk = Sdk();
  // Subscribed before InitializeSdk, or a backend that is ready at once would go unheard. The key
  // and the user id are likewise handed over before the start.
  Listen(_subscriptions, sdk, sdk.sdkInitialized, this, [](AppLovinMaxBehaviour& b) { b.OnSdkReady(); });
  sdk.SetSdkKey(settings().sdkKey);
  sdk.SetUserId(Launcher::NerrinID::Value());
  sdk.InitializeSdk();
}

// Announces just the kinds whose Init has already run. A kind initialised after this point finds
// IsInitialized true and raises its own event.
void AppLovinMaxBehaviour::OnSdkReady() {
  detail::ReportMessage("AppLovin MAX initialized, version: " + Launcher::ModuleVersions::GetModuleVersion(MODULE_KEY));
  if (_bannerInitialized) IBannerSource::Raise(IBannerSource::OnInitialized);
  if (_interstitialInitialized) IInterstitialSource::Raise(IInterstitialSource::OnInitialized);
  if (_rewardedInitialized) IRewardedSource::Raise(IRewardedSource::OnInitialized);
}

// Must run once per kind, which the flag in each Init ensures; a second run would handle every
// notification twice. Notifications that need no state change are only logged, by handlers that
// ignore the behaviour.
void AppLovinMaxBehaviour::Subscribe(Kind kind) {
  AdMediation& sdk = Sdk();
  auto& subs = _subscriptions;
  using Info = const engine::AdInfo&;
  using Error = const engine::AdError&;
  switch (kind) {
    case Kind::Banner: {
      auto& n = sdk.banner;
      Listen(subs, sdk, n.loaded, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnBannerLoadedNotice(i); });
      Listen(subs, sdk, n.loadFailed, this,
             [](AppLovinMaxBehaviour& b, const std::string&, Error e) { b.OnBannerLoadFailedNotice(e); });
      Listen(subs, sdk, n.expanded, this, [](AppLovinMaxBehaviour&, Info i) {
        detail::ReportMessage("Banner Expanded, placement: " + Details(i));
      });
      Listen(subs, sdk, n.collapsed, this, [](AppLovinMaxBehaviour&, Info i) {
        detail::ReportMessage("Banner Collapsed, placement: " + Details(i));
      });
      Listen(subs, sdk, n.clicked, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnBannerClickedNotice(i); });
      break;
    }
    case Kind::Interstitial: {
      auto& n = sdk.interstitial;
      Listen(subs, sdk, n.loaded, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnInterstitialLoadedNotice(i); });
      Listen(subs, sdk, n.loadFailed, this,
             [](AppLovinMaxBehaviour& b, const std::string&, Error e) { b.OnInterstitialLoadFailedNotice(e); });
      Listen(subs, sdk, n.displayed, this,
             [](AppLovinMaxBehaviour& b, Info i) { b.OnInterstitialDisplayedNotice(i); });
      Listen(subs, sdk, n.displayFailed, this,
             [](AppLovinMaxBehaviour& b, Info i, Error e) { b.OnInterstitialDisplayFailedNotice(i, e); });
      Listen(subs, sdk, n.clicked, this, [](AppLovinMaxBehaviour&, Info i) {
        detail::ReportMessage("Interstitial Ad Clicked, placement: " + Details(i));
      });
      Listen(subs, sdk, n.hidden, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnInterstitialHiddenNotice(i); });
      break;
    }
    case Kind::Rewarded: {
      auto& n = sdk.rewarded;
      Listen(subs, sdk, n.loaded, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnRewardedLoadedNotice(i); });
      Listen(subs, sdk, n.loadFailed, this,
             [](AppLovinMaxBehaviour& b, const std::string&, Error e) { b.OnRewardedLoadFailedNotice(e); });
      Listen(subs, sdk, n.displayed, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnRewardedDisplayedNotice(i); });
      Listen(subs, sdk, n.displayFailed, this,
             [](AppLovinMaxBehaviour& b, Info i, Error e) { b.OnRewardedDisplayFailedNotice(i, e); });
      Listen(subs, sdk, n.clicked, this, [](AppLovinMaxBehaviour&, Info i) {
        detail::ReportMessage("Rewarded Video Clicked, placement: " + Details(i));
      });
      Listen(subs, sdk, n.hidden, this, [](AppLovinMaxBehaviour& b, Info i) { b.OnRewardedHiddenNotice(i); });
      Listen(subs, sdk, n.rewardReceived, this,
             [](AppLovinMaxBehaviour& b, Info i, const engine::AdReward& r) { b.OnRewardedRewardNotice(i, r); });
      break;
    }
  }
}

// Without a setup, or with placement logic off, every placement passes. With the logic on, the
// check decides, and an empty check refuses everything.
bool AppLovinMaxBehaviour::PlacementAllowed(const PlacementCheck& check, const std::string& placement) const {
  const AdsSetup* setup = AdsManager::Setup();
  if (!setup || !setup->utilizePlacementLogic) return true;
  return check && check(placement);
}

// Meant for the two full-screen kinds only: here and in LoadAfter, whatever is not Interstitial
// counts as Rewarded, so passing Banner would load a rewarded video.
void AppLovinMaxBehaviour::ScheduleLoad(Kind kind, float seconds) {
  // One pending load per kind: a newer reason to load replaces the older wait.
  engine::RoutineHandle& pending = kind == Kind::Interstitial ? _interstitialReload : _rewardedReload;
  // Without this stop the older routine would keep running after its handle is overwritten, and
  // both would load. For example, a load that fails during the 1 s wait after a display replaces
  // that wait with 2 s.
  StopRoutine(pending);
  pending = StartRoutine(LoadAfter(kind, seconds));
}

// Real seconds: the game's time scale is 0 while it is paused, and ads must still come back.
engine::Routine AppLovinMaxBehaviour::LoadAfter(Kind kind, float seconds) {
  co_await engine::RealSeconds(seconds);
  if (kind == Kind::Interstitial)
    InterstitialLoad();
  else
    RewardedLoad();
}

// ---- Banner ---------------------------------------------------------------------------

bool AppLovinMaxBehaviour::BannerIsInitialized() const { return _bannerInitialized && Sdk().IsInitialized(); }

// Does nothing without a banner id or on a repeated call, so the placement check given first stays
// in force.
void AppLovinMaxBehaviour::BannerInit(PlacementCheck placementCheck) {
  if (_bannerInitialized || settings().bannerId.empty()) return;
  _bannerPlacementCheck = std::move(placementCheck);
  Subscribe(Kind::Banner);
  _bannerInitialized = true;
  _bannerShown = false;
  _bannerLoaded = false;
  // The SDK may have become ready before this call, for instance through another ad kind, and
  // OnSdkReady has then already passed. The flags are set first so that listeners see an
  // initialised banner.
  if (Sdk().IsInitialized()) IBannerSource::Raise(IBannerSource::OnInitialized);
  StartSdk();
}

void AppLovinMaxBehaviour::BannerLoad(BannerLocation location) {
  const std::string& id = settings().bannerId;
  if (id.empty()) return;
  Sdk().CreateBanner(id, PositionOf(location));
}

void AppLovinMaxBehaviour::BannerShow(const std::string& placement) {
  if (settings().bannerId.empty() || !PlacementAllowed(_bannerPlacementCheck, placement)) return;
  // Records what the game asked for, apart from what is on screen, so that BannerToggleActive
  // knows whether to bring the banner back. A refused placement leaves the earlier wish unchanged.
  _bannerWanted = true;
  ShowBannerNow(placement);
}

void AppLovinMaxBehaviour::ShowBannerNow(const std::string& placement) {
  const std::string& id = settings().bannerId;
  detail::ReportMessage("AppLovin: showing banner at placement " + placement);
  // While the banner is switched off the SDK is left alone, but the placement is remembered, the
  // shown flag is set and the events are raised. BannerCurrentRect tests the switch as well, so it
  // reserves no room meanwhile.
  if (!_bannerTemporarilyHidden) {
    Sdk().SetBannerPlacement(id, placement);
    Sdk().SetBannerExtraParameter(id, "adaptive_banner", "true");
    Sdk().ShowBanner(id);
  }
  _hiddenPlacement = placement;
  // Set before the events because BannerCurrentRect reads it to work out the new area.
  _bannerShown = true;
  IBannerSource::Raise(IBannerSource::OnShown);
  IBannerSource::Raise(OnRectChanged, BannerCurrentRect());
}

void AppLovinMaxBehaviour::BannerHide() {
  if (settings().bannerId.empty()) return;
  _bannerWanted = false;
  HideBannerNow();
}

// Kept apart from BannerHide so that BannerToggleActive can take the banner down without clearing
// _bannerWanted.
void AppLovinMaxBehaviour::HideBannerNow() {
  detail::ReportMessage("AppLovin: hiding banner");
  if (!_bannerTemporarilyHidden) Sdk().HideBanner(settings().bannerId);
  _bannerShown = false;
  IBannerSource::Raise(IBannerSource::OnHidden);
  IBannerSource::Raise(OnRectChanged, BannerCurrentRect());
}

void AppLovinMaxBehaviour::BannerToggleActive(bool active) {
  if (settings().bannerId.empty()) return;
  detail::ReportMessage(std::string("AppLovin toggling banner activity: ") + (active ? "True" : "False"));
  // The order matters in both branches, since showing and hiding skip the SDK while
  // _bannerTemporarilyHidden is set: the flag goes up after the hide and comes down before the
  // show. Repeating the same value changes nothing. Coming back runs through BannerShow, so the
  // remembered placement is checked again.
  if (!_bannerTemporarilyHidden && !active) {
    HideBannerNow();
    _bannerTemporarilyHidden = true;
  } else if (_bannerTemporarilyHidden && active) {
    _bannerTemporarilyHidden = false;
    // Only what the game still wants comes back: a banner it hid meanwhile stays hidden.
    if (_bannerWanted) BannerShow(_hiddenPlacement);
  }
}

// Returns the part of the screen left free by the banner, as fractions of the screen size. With a
// 1000 x 2000 screen that is all safe area and a banner 100 high at y 0, the gaps are 0 and 1900,
// so the result is {0, 0.05, 1, 0.95}. The same banner at y 1900 gives {0, 0, 1, 0.95}.
engine::Rect AppLovinMaxBehaviour::BannerCurrentRect() const {
  engine::Rect area = engine::Application::safeArea();
  // A banner that is switched off takes no room, whatever the game asked for.
  if (_bannerShown && !_bannerTemporarilyHidden) {
    const engine::Rect layout = Sdk().GetBannerLayout(settings().bannerId);
    const float height = Sdk().GetAdaptiveBannerHeight(-1);
    // The banner belongs to the edge it lies closer to. Only at the low-y edge does the free area
    // have to move; at the other edge, or with equal gaps, it just gets shorter.
    const float lowerGap = std::fabs(layout.y - area.y);
    const float upperGap = std::fabs((layout.y + layout.height) - (area.y + area.height));
    if (lowerGap < upperGap) area.y += height;
    area.height -= height;
  }
  const engine::Vector2Int screen = engine::Application::screenSize();
  // Without a valid screen size the divisions below would be by zero or less, so the whole screen
  // is reported.
  if (screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  return {area.x / w, area.y / h, area.width / w, area.height / h};
}

void AppLovinMaxBehaviour::OnBannerLoadedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Banner Loaded Successfully, placement: " + Details(info));
  // Set before the event, so that listeners asking IsLoaded hear the truth.
  _bannerLoaded = true;
  IBannerSource::Raise(IBannerSource::OnLoaded);
}

// Clears the loaded flag before raising the event, so listeners see the banner as not loaded.
// ScheduleLoad serves the full-screen kinds, so no reload starts here.
void AppLovinMaxBehaviour::OnBannerLoadFailedNotice(const engine::AdError& error) {
  detail::Report(LogSeverity::Error, "Banner Failed To Load, " + ErrorText(error));
  _bannerLoaded = false;
  IBannerSource::Raise(IBannerSource::OnFailure);
}

void AppLovinMaxBehaviour::OnBannerClickedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Banner Clicked, placement: " + Details(info));
  if (auto* analytics = Analytics()) analytics->RecordBannerEvent(true, info.placement);
  IBannerSource::Raise(IBannerSource::OnClicked);
}

// ---- Interstitial ---------------------------------------------------------------------

bool AppLovinMaxBehaviour::InterstitialIsInitialized() const {
  return _interstitialInitialized && Sdk().IsInitialized();
}

// Asks the SDK each time instead of keeping a flag, as a full-screen ad stops being ready once it
// is shown.
bool AppLovinMaxBehaviour::InterstitialIsLoaded() const {
  const std::string& id = settings().interstitialId;
  return !id.empty() && Sdk().IsAdReady(AdFormat::Interstitial, id);
}

// Follows the same order as BannerInit: subscribe, set the flag, announce if the SDK is already
// up, then start it.
void AppLovinMaxBehaviour::InterstitialInit(PlacementCheck placementCheck) {
  if (_interstitialInitialized || settings().interstitialId.empty()) return;
  _interstitialPlacementCheck = std::move(placementCheck);
  Subscribe(Kind::Interstitial);
  _interstitialInitialized = true;
  if (Sdk().IsInitialized()) IInterstitialSource::Raise(IInterstitialSource::OnInitialized);
  StartSdk();
}

void AppLovinMaxBehaviour::InterstitialLoad() {
  const std::string& id = settings().interstitialId;
  if (id.empty()) return;
  Sdk().LoadAd(AdFormat::Interstitial, id);
}

void AppLovinMaxBehaviour::InterstitialShow(const std::string& placement) {
  const std::string& id = settings().interstitialId;
  if (id.empty() || !PlacementAllowed(_interstitialPlacementCheck, placement)) return;
  if (Sdk().IsAdReady(AdFormat::Interstitial, id)) {
    // The next load starts a fresh series, so its first failure waits 2 s again.
    _interstitialRetryAttempts = 0;
    Sdk().ShowAd(AdFormat::Interstitial, id, placement);
    return;
  }
  detail::Report(LogSeverity::Warning, "Interstitial ad is not ready at placement " + placement + ", requesting");
  // This request is not remembered: the ad is loaded for a later call, and the caller has to ask
  // again to see it.
  Sdk().LoadAd(AdFormat::Interstitial, id);
}

void AppLovinMaxBehaviour::OnInterstitialLoadedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Interstitial Ad Loaded Successfully, placement: " + Details(info));
  _interstitialRetryAttempts = 0;
  IInterstitialSource::Raise(IInterstitialSource::OnLoaded);
}

void AppLovinMaxBehaviour::OnInterstitialLoadFailedNotice(const engine::AdError& error) {
  detail::Report(LogSeverity::Error, "Interstitial Ad Failed To Load, " + ErrorText(error));
  // Counted before the delay is worked out, so the first failure passes 1 to RetryDelay and waits
  // 2 s. A successful load sets the count back to 0.
  ++_interstitialRetryAttempts;
  IInterstitialSource::Raise(IInterstitialSource::OnFailure);
  ScheduleLoad(Kind::Interstitial, RetryDelay(_interstitialRetryAttempts));
}

void AppLovinMaxBehaviour::OnInterstitialDisplayedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Interstitial Ad Displayed Successfully, placement: " + Details(info));
  if (auto* analytics = Analytics()) analytics->RecordInterstitialAdEvent(true, info.placement);
  // The replacement is requested while this ad may still be on screen, so the next one can be
  // ready early. That is why the hidden notice starts no load.
  ScheduleLoad(Kind::Interstitial, NextAdDelay);
  IInterstitialSource::Raise(IInterstitialSource::OnStart);
}

void AppLovinMaxBehaviour::OnInterstitialDisplayFailedNotice(const engine::AdInfo& info, const engine::AdError& error) {
  detail::Report(LogSeverity::Error, "Interstitial Ad Failed To Display, " + ErrorText(error) +
                                         ", placement: " + Details(info));
  if (auto* analytics = Analytics()) analytics->RecordInterstitialAdEvent(false, info.placement);
  // The failed ad is used up, and callers only show what IsLoaded reports: load the next.
  ScheduleLoad(Kind::Interstitial, NextAdDelay);
  IInterstitialSource::Raise(IInterstitialSource::OnFailure);
}

void AppLovinMaxBehaviour::OnInterstitialHiddenNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Interstitial Ad Hidden, placement: " + Details(info));
  IInterstitialSource::Raise(IInterstitialSource::OnComplete);
}

// ---- Rewarded -------------------------------------------------------------------------

bool AppLovinMaxBehaviour::RewardedIsInitialized() const { return _rewardedInitialized && Sdk().IsInitialized(); }

bool AppLovinMaxBehaviour::RewardedIsLoaded() const {
  const std::string& id = settings().rewardedId;
  return !id.empty() && Sdk().IsAdReady(AdFormat::Rewarded, id);
}

void AppLovinMaxBehaviour::RewardedInit(PlacementCheck placementCheck) {
  if (_rewardedInitialized || settings().rewardedId.empty()) return;
  _rewardedPlacementCheck = std::move(placementCheck);
  Subscribe(Kind::Rewarded);
  _rewardedInitialized = true;
  if (Sdk().IsInitialized()) IRewardedSource::Raise(IRewardedSource::OnInitialized);
  StartSdk();
}

void AppLovinMaxBehaviour::RewardedLoad() {
  const std::string& id = settings().rewardedId;
  if (id.empty()) return;
  Sdk().LoadAd(AdFormat::Rewarded, id);
}

// Each path either answers the callback before returning or keeps it for AnswerRewarded, so a
// caller must be ready to be called from inside this method. The callback may be empty.
void AppLovinMaxBehaviour::RewardedShow(const std::string& placement, RewardedCallback callback) {
  const std::string& id = settings().rewardedId;
  if (id.empty() || !PlacementAllowed(_rewardedPlacementCheck, placement)) {
    if (callback) callback(RewardedVideoResult::Failed);
    return;
  }
  if (_rewardedShowing) {
    // The video on screen keeps its caller; a second caller would take its answer away.
    detail::Report(LogSeverity::Warning,
                   "AppLovin: a rewarded video is already on screen, refusing the one at placement " + placement);
    if (callback) callback(RewardedVideoResult::Failed);
    return;
  }
  if (Sdk().IsAdReady(AdFormat::Rewarded, id)) {
    // The callback and the flag are stored before ShowAd, because AnswerRewarded ignores any
    // result that arrives while _rewardedShowing is false.
    _rewardedCallback = std::move(callback);
    _rewardedShowing = true;
    _rewardedRetryAttempts = 0;
    StopRoutine(_rewardedTimeout);
    // Started before the show: a backend that answers at once stops it again.
    _rewardedTimeout = StartRoutine(RewardedTimeout());
    Sdk().ShowAd(AdFormat::Rewarded, id, placement);
    return;
  }
  // The request serves a later attempt; this one is recorded as a failure and answered at once.
  Sdk().LoadAd(AdFormat::Rewarded, id);
  if (auto* analytics = Analytics()) analytics->RecordRewardedVideoEvent(false, placement);
  if (callback) callback(RewardedVideoResult::Failed);
}

// The reward, the close, a display failure, the timeout and destruction all end here, and the
// first one wins. A reward followed by a close delivers Completed, and the Cancelled from the
// close then returns at the first test, provided no other video was started in between.
void AppLovinMaxBehaviour::AnswerRewarded(RewardedVideoResult result) {
  if (!_rewardedShowing) return;
  // Forgotten before the call: the caller may well ask for the next video from inside it.
  _rewardedShowing = false;
  StopRoutine(_rewardedTimeout);
  // Moved to a local and cleared before the call, so a callback stored by a new RewardedShow is
  // not wiped afterwards. The explicit null is needed because a moved-from std::function has no
  // specified content.
  RewardedCallback callback = std::move(_rewardedCallback);
  _rewardedCallback = nullptr;
  if (callback) callback(result);
}

// Covers a video whose end is never reported. Without it _rewardedShowing would stay set, and
// RewardedShow would refuse every later request. It counts real seconds, so a paused game does not
// hold it up.
engine::Routine AppLovinMaxBehaviour::RewardedTimeout() {
  co_await engine::RealSeconds(REWARDED_SHOW_TIMEOUT_SECONDS);
  if (!_rewardedShowing) co_return;
  detail::Report(LogSeverity::Error, "AppLovin: a rewarded video did not close within " +
                                         std::to_string(static_cast<int>(REWARDED_SHOW_TIMEOUT_SECONDS)) +
                                         " s; answering its caller Failed");
  // Otherwise AnswerRewarded would call StopRoutine on the very routine it is running in.
  _rewardedTimeout = {};  // this routine is ending: nothing left to stop
  AnswerRewarded(RewardedVideoResult::Failed);
}

void AppLovinMaxBehaviour::OnRewardedLoadedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Rewarded Video Loaded Successfully, placement: " + Details(info));
  _rewardedRetryAttempts = 0;
  IRewardedSource::Raise(IRewardedSource::OnLoaded);
}

// A load can fail while another video is on screen, because the displayed notice already requests
// the next one. The waiting caller is therefore left alone and only the retry is scheduled.
void AppLovinMaxBehaviour::OnRewardedLoadFailedNotice(const engine::AdError& error) {
  detail::Report(LogSeverity::Error, "Rewarded Video Failed To Load, " + ErrorText(error));
  ++_rewardedRetryAttempts;
  ScheduleLoad(Kind::Rewarded, RetryDelay(_rewardedRetryAttempts));
}

void AppLovinMaxBehaviour::OnRewardedDisplayedNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Rewarded Video Displayed Successfully, placement: " + Details(info));
  IRewardedSource::Raise(IRewardedSource::OnStart);
  ScheduleLoad(Kind::Rewarded, NextAdDelay);
}

void AppLovinMaxBehaviour::OnRewardedDisplayFailedNotice(const engine::AdInfo& info, const engine::AdError& error) {
  detail::Report(LogSeverity::Error, "Rewarded Video Failed To Display, " + ErrorText(error) +
                                         ", placement: " + Details(info));
  if (auto* analytics = Analytics()) analytics->RecordRewardedVideoEvent(false, info.placement);
  // The failed ad is used up, and menus only offer a video that IsLoaded reports: load the next.
  ScheduleLoad(Kind::Rewarded, NextAdDelay);
  IRewardedSource::Raise(IRewardedSource::OnFailure);
  // Answered last, after the reload is scheduled and listeners are told, since the callback may
  // immediately ask for another video.
  AnswerRewarded(RewardedVideoResult::Failed);
}

void AppLovinMaxBehaviour::OnRewardedRewardNotice(const engine::AdInfo& info, const engine::AdReward& reward) {
  detail::ReportMessage("Rewarded Video Reward Received, placement: " + Details(info) + ", reward: " + reward.label +
                        " - " + std::to_string(reward.amount));
  if (auto* analytics = Analytics()) analytics->RecordRewardedVideoEvent(true, info.placement);
  IRewardedSource::Raise(IRewardedSource::OnComplete);
  // The caller is answered when the reward arrives, without waiting for the close, so its code may
  // run while the video is still on screen.
  AnswerRewarded(RewardedVideoResult::Completed);
}

void AppLovinMaxBehaviour::OnRewardedHiddenNotice(const engine::AdInfo& info) {
  detail::ReportMessage("Rewarded Video Hidden, placement: " + Details(info));
  IRewardedSource::Raise(IRewardedSource::OnCancel);
  // Takes effect only if the video has not been answered yet, which means it closed without an
  // earlier reward.
  AnswerRewarded(RewardedVideoResult::Cancelled);
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::AppLovinMaxBehaviour;
// The macro is given the unqualified name, which the using declaration makes visible outside the
// namespace.
ENGINE_REGISTER_COMPONENT(AppLovinMaxBehaviour)
