/*
 * Plays an ad network whose answers are produced by hand: requests are recorded and may update a
 * small state per ad unit, but nothing comes back by itself. Calls such as FinishLoad, FailLoad,
 * Display and Hide then raise the matching events. Both sides share _units, keyed by ad unit id.
 * CreateBanner, LoadAd and ShowAd set a unit's format, and load, display, click and revenue events
 * go out on the notifications of that format, so the format has to be set before those events are
 * produced.
 */
#include <engine/services/ScriptedAdMediation.h>

namespace engine {
namespace {
std::string Text(std::string_view s) { return std::string(s); }
const char* PositionName(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopCenter: return "TopCenter";
    case BannerPosition::BottomCenter: return "BottomCenter";
    case BannerPosition::Centered: return "Centered";
  }
  // Reached only for a value outside the named positions, such as a cast integer.
  return "Centered";
}
}  // namespace

// Creates the unit on first use, so callers need no null check. A unit made this way has the
// default format until a request sets it.
ScriptedAdMediation::Unit& ScriptedAdMediation::UnitFor(std::string_view adUnitId) {
  auto it = _units.find(adUnitId);
  if (it == _units.end()) it = _units.emplace(std::string(adUnitId), Unit{}).first;
  return it->second;
}

// Builds the event payload from the unit's current state without creating a unit. For an unknown
// id only the id and network name are filled in and the rest keeps the AdInfo defaults.
AdInfo ScriptedAdMediation::InfoFor(std::string_view adUnitId) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.networkName = "Scripted";
  if (auto it = _units.find(adUnitId); it != _units.end()) {
    info.format = it->second.format;
    info.placement = it->second.placement;
    info.creativeId = it->second.creativeId;
  }
  return info;
}

void ScriptedAdMediation::SetSdkKey(std::string_view sdkKey) { Record("SetSdkKey", {Text(sdkKey)}); }
void ScriptedAdMediation::SetUserId(std::string_view userId) { Record("SetUserId", {Text(userId)}); }
void ScriptedAdMediation::InitializeSdk() { Record("InitializeSdk"); }

void ScriptedAdMediation::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  Record("CreateBanner", {Text(adUnitId), PositionName(position)});
  UnitFor(adUnitId).format = AdFormat::Banner;
}
void ScriptedAdMediation::SetBannerPlacement(std::string_view adUnitId, std::string_view placement) {
  Record("SetBannerPlacement", {Text(adUnitId), Text(placement)});
  UnitFor(adUnitId).placement = placement;
}
void ScriptedAdMediation::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) {
  Record("SetBannerExtraParameter", {Text(adUnitId), Text(key), Text(value)});
}
void ScriptedAdMediation::ShowBanner(std::string_view adUnitId) { Record("ShowBanner", {Text(adUnitId)}); }
void ScriptedAdMediation::HideBanner(std::string_view adUnitId) { Record("HideBanner", {Text(adUnitId)}); }
Rect ScriptedAdMediation::GetBannerLayout(std::string_view) const { return _bannerLayout; }
float ScriptedAdMediation::GetAdaptiveBannerHeight(float) const { return _bannerHeight; }

void ScriptedAdMediation::LoadAd(AdFormat format, std::string_view adUnitId) {
  Record("LoadAd", {AdFormatName(format), Text(adUnitId)});
  // Loading only sets the format; the unit does not become ready until FinishLoad or SetReady says
  // so.
  UnitFor(adUnitId).format = format;
}
bool ScriptedAdMediation::IsAdReady(AdFormat format, std::string_view adUnitId) const {
  auto it = _units.find(adUnitId);
  // The format must match too: a ready interstitial asked for as a rewarded ad is not ready.
  return it != _units.end() && it->second.format == format && it->second.ready;
}
void ScriptedAdMediation::ShowAd(AdFormat format, std::string_view adUnitId, std::string_view placement) {
  Record("ShowAd", {AdFormatName(format), Text(adUnitId), Text(placement)});
  Unit& unit = UnitFor(adUnitId);
  unit.format = format;
  unit.placement = placement;
  // Showing uses up the loaded ad, so IsAdReady is false until the next FinishLoad or SetReady.
  // ShowAd itself does not check readiness and raises no event; Display or FailDisplay does that.
  unit.ready = false;
}

void ScriptedAdMediation::FinishInitialization() {
  // Set before the event is raised, so a handler already sees the initialized state.
  _initialized = true;
  sdkInitialized.Raise();
}
void ScriptedAdMediation::FinishLoad(std::string_view adUnitId, std::string creativeId) {
  Unit& unit = UnitFor(adUnitId);
  // Ready flag and creative id are stored before the event, so a handler can show the ad at once
  // and InfoFor reports the new creative.
  unit.ready = true;
  unit.creativeId = std::move(creativeId);
  notifications(unit.format).loaded.Raise(InfoFor(adUnitId));
}
void ScriptedAdMediation::FailLoad(std::string_view adUnitId, AdErrorCode code, std::string message) {
  Unit& unit = UnitFor(adUnitId);
  // Cleared before the event, so an ad loaded earlier under this id no longer counts as ready when
  // handlers run.
  unit.ready = false;
  notifications(unit.format).loadFailed.Raise(std::string(adUnitId), {code, std::move(message)});
}
void ScriptedAdMediation::Display(std::string_view adUnitId) {
  notifications(UnitFor(adUnitId).format).displayed.Raise(InfoFor(adUnitId));
}
void ScriptedAdMediation::FailDisplay(std::string_view adUnitId, AdErrorCode code, std::string message) {
  notifications(UnitFor(adUnitId).format).displayFailed.Raise(InfoFor(adUnitId), {code, std::move(message)});
}
void ScriptedAdMediation::Reward(std::string_view adUnitId, AdReward reward) {
  // Goes to the rewarded notifications whatever format the unit has, and does not create an
  // unknown unit.
  rewarded.rewardReceived.Raise(InfoFor(adUnitId), reward);
}
void ScriptedAdMediation::Hide(std::string_view adUnitId) {
  notifications(UnitFor(adUnitId).format).hidden.Raise(InfoFor(adUnitId));
}
void ScriptedAdMediation::Click(std::string_view adUnitId) {
  notifications(UnitFor(adUnitId).format).clicked.Raise(InfoFor(adUnitId));
}
void ScriptedAdMediation::Expand(std::string_view adUnitId) { banner.expanded.Raise(InfoFor(adUnitId)); }
void ScriptedAdMediation::Collapse(std::string_view adUnitId) { banner.collapsed.Raise(InfoFor(adUnitId)); }
void ScriptedAdMediation::PayRevenue(std::string_view adUnitId, double revenue) {
  AdInfo info = InfoFor(adUnitId);
  // Revenue is set on this copy only; the unit does not remember it, so later events do not carry
  // the amount.
  info.revenue = revenue;
  notifications(UnitFor(adUnitId).format).revenuePaid.Raise(info);
}
void ScriptedAdMediation::SetReady(std::string_view adUnitId, bool ready) { UnitFor(adUnitId).ready = ready; }

}  // namespace engine
