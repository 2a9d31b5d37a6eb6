#include <game/monetisation/AdsSettings.h>

#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/World.h>
#include <engine/platform/Clock.h>
#include <engine/platform/Log.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/Level.h>
#include <game/levels/LevelInitializer.h>

#include <chrono>

namespace game {

namespace {

using NerrinPlugin::Ads::AdsManager;
using NerrinPlugin::Ads::IRewardedSource;

// Seconds of a calendar reading on a plain day count, as the saved record means it: local
// wall-clock time with no zone. Nullopt for a date that does not exist.
std::optional<double> WallClockSeconds(const engine::CalendarTime& t) {
  using namespace std::chrono;
  const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
  if (!date.ok()) return std::nullopt;
  const double days = static_cast<double>(sys_days{date}.time_since_epoch().count());
  return days * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

}  // namespace

void AdsSettings::OnCreated() {
  _levelInitializer.Reset(engine::FindObjectOfType<LevelInitializer>());
  // The smallest date: with nothing saved the first interstitial is allowed at once.
  _lastInterstitialShow = SerializableDateTime();
  JsonSaveLoad store;
  _lastInterstitialShow.Load(store);
  StartRoutine(ShowBanner(BannerDelay));
}

void AdsSettings::OnEnabled() {
  if (IRewardedSource* rewarded = AdsManager::Rewarded()) {
    _rewarded.Reset(rewarded);
    rewarded->OnStart.Subscribe(this, &AdsSettings::OnRewardedStart);
    rewarded->OnFailure.Subscribe(this, &AdsSettings::OnRewardedOver);
    rewarded->OnCancel.Subscribe(this, &AdsSettings::OnRewardedOver);
  }
}

void AdsSettings::OnDisabled() {
  if (IRewardedSource* rewarded = _rewarded.get()) {
    rewarded->OnStart.Unsubscribe(this, &AdsSettings::OnRewardedStart);
    rewarded->OnFailure.Unsubscribe(this, &AdsSettings::OnRewardedOver);
    rewarded->OnCancel.Unsubscribe(this, &AdsSettings::OnRewardedOver);
  }
  _rewarded.Reset();
}

engine::Routine AdsSettings::ShowBanner(float timeBeforeShow) {
  co_await engine::Seconds(timeBeforeShow);
  if (auto* banner = AdsManager::Banner()) banner->Show(BannerPlacementName);
}

double AdsSettings::SecondsSinceLastReset() {
  JsonSaveLoad store;
  _lastInterstitialShow.Load(store);
  const std::optional<double> saved = WallClockSeconds(_lastInterstitialShow.ToDateTime());
  const std::optional<double> now = WallClockSeconds(engine::Clock::LocalNow());
  if (!saved || !now) {
    // A saved date that cannot exist counts as no date: the spacing must not lock ads out.
    engine::Log::Warning("AdsSettings: the saved interstitial time is not a valid date; ignoring it");
    return static_cast<double>(InterstitialDelay) + 1.0;
  }
  return *now - *saved;
}

bool AdsSettings::CanShowInterstitial() {
  LevelInitializer* levels = _levelInitializer.get();
  if (!levels) {
    engine::Log::Warning("AdsSettings: no LevelInitializer in the scene; no interstitial");
    return false;
  }
  const int levelNumber = levels->Initialize()->number();
  const double elapsed = SecondsSinceLastReset();
  return elapsed > InterstitialDelay && levelNumber > 0;
}

void AdsSettings::StartShowInterstitial(const std::string& screen) { InterstitialStarted.Raise(screen); }

void AdsSettings::StartShowRewarded(const std::string& placement) {
  _pendingOffer = placement;
  RewardedStarted.Raise(placement);
}

void AdsSettings::ResetTime() {
  _lastInterstitialShow = SerializableDateTime(engine::Clock::LocalNow());
  JsonSaveLoad store;
  _lastInterstitialShow.Save(store);
}

// The menus ask for the video before they name the offer, and the network reports the
// display later still; so the offer named last is the one on screen.
void AdsSettings::OnRewardedStart() {
  if (!_pendingOffer) return;
  std::string offer = std::move(*_pendingOffer);
  _pendingOffer.reset();
  RewardedShown.Raise(offer);
}

void AdsSettings::OnRewardedOver() { _pendingOffer.reset(); }

}  // namespace game

using game::AdsSettings;
ENGINE_REGISTER_COMPONENT(AdsSettings)
