/*
 * Sends the plugin's analytics events to Firebase through the engine's analytics service. Init
 * starts a dependency check, and its answer decides whether the source becomes usable. Until a
 * positive answer arrives, the public event methods return without logging or sending, and nothing
 * is queued for later. After that, each one writes a log message, builds a typed parameter list
 * and logs one event. The private senders do not check the state, so they must be called only from
 * methods that have.
 */
#include <NerrinPlugin/Analytics/FirebaseAnalyticsSource.h>

#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <NerrinPlugin/Launcher/NerrinID.h>

#include "SourceText.h"

#include <engine/services/AnalyticsService.h>
#include <engine/services/Services.h>

namespace NerrinPlugin::Analytics {

namespace {
constexpr std::string_view ModuleKey = "analytics-firebase";
constexpr std::string_view XPromoModuleKey = "xpromo";
constexpr std::string_view AdsModuleKey = "ads";
constexpr std::string_view InAppModuleKey = "inApp";

// Fetched on each use and not cached, so calls go to the service installed at that moment.
engine::AnalyticsService& Sdk() { return engine::Services::analytics(); }
std::string Text(std::string_view s) { return std::string(s); }
std::string Version() { return detail::ModuleVersion(ModuleKey); }

// Appends without looking for an existing key, so adding a key twice leaves two entries in the
// list.
void Add(engine::Params& params, std::string_view key, engine::ParamValue value) {
  params.emplace_back(std::string(key), std::move(value));
}
// Copies the caller's entries in their own order; a null pointer adds nothing.
void AddCustom(engine::Params& params, const CustomParams* customParams) {
  if (!customParams) return;
  for (const auto& [key, value] : *customParams) params.emplace_back(key, value);
}
}  // namespace

// The flag is set before the check begins, so a second call does nothing, whether the first is
// still waiting or has failed. A failed check is therefore not tried again by this object.
void FirebaseAnalyticsSource::Init() {
  if (_checkStarted) return;
  _checkStarted = true;
  // The answer may come after this component is gone, so the callback holds a reference it can
  // test and not a bare this.
  engine::Ref<FirebaseAnalyticsSource> self(this);
  Sdk().CheckDependencies([self](bool available) {
    if (self) self->OnDependenciesChecked(available);
  });
}

// The one place that opens the gate for events. When the dependencies are unavailable it reports
// an error and leaves before the user id is set, and events stay switched off.
void FirebaseAnalyticsSource::OnDependenciesChecked(bool available) {
  _initialized = available;
  if (!available) {
    detail::Report(Logging::LogSeverity::Error,
                   "Firebase Analytics failed to initialize , analytics version: " + Version());
    return;
  }
  detail::ReportMessage("Firebase Analytics initialized, analytics version: " + Version());
  Sdk().SetUserId(Launcher::NerrinID::Value());
}

// Both cross-promo events carry the same four parameters and differ only in the event name.
void FirebaseAnalyticsSource::SendPromotionEvent(std::string_view eventName, std::string_view appId,
                                                 std::string_view creativeId) {
  engine::Params params;
  Add(params, AnalyticsModuleVersionKey, Version());
  Add(params, XPromoModuleVersionKey, detail::ModuleVersion(XPromoModuleKey));
  Add(params, CrossPromoAppIdKey, Text(appId));
  Add(params, CrossPromoCreativeIdKey, Text(creativeId));
  Sdk().LogEvent(eventName, params);
}

void FirebaseAnalyticsSource::RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics cross promo impression, appId: " + Text(appId) +
                        ", creativeId: " + Text(creativeId));
  SendPromotionEvent(engine::AnalyticsService::EventViewPromotion, appId, creativeId);
}

// Only logs the selection as a Firebase event; it opens no store page here. The AppsFlyer source
// is the one that asks for a link and opens it.
void FirebaseAnalyticsSource::AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics cross promo attribution, appId: " + Text(appId) +
                        ", creativeId: " + Text(creativeId));
  SendPromotionEvent(engine::AnalyticsService::EventSelectPromotion, appId, creativeId);
}

void FirebaseAnalyticsSource::RecordPurchase(std::string_view currency, int amount, std::string_view itemType,
                                             std::string_view itemId, std::string_view cartType) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics purchase event, " +
                        detail::PurchaseText(currency, amount, itemType, itemId, cartType));
  engine::Params params;
  Add(params, AnalyticsModuleVersionKey, Version());
  Add(params, InAppModuleVersionKey, detail::ModuleVersion(InAppModuleKey));
  Add(params, PurchaseCurrencyKey, Text(currency));
  // Widened to 64 bits and kept as a number, so 499 is sent as the integer 499 and not as text.
  Add(params, PurchaseAmountKey, int64_t{amount});
  Add(params, PurchaseItemTypeKey, Text(itemType));
  Add(params, PurchaseItemIdKey, Text(itemId));
  Add(params, PurchaseCartTypeKey, Text(cartType));
  Sdk().LogEvent(engine::AnalyticsService::EventPurchase, params);
}

// The parameters are the same for each kind of ad; the event name and the ad SDK name passed in
// tell them apart.
void FirebaseAnalyticsSource::SendAdEvent(std::string_view eventName, std::string_view sdkName,
                                          std::string_view placement) {
  engine::Params params;
  Add(params, AnalyticsModuleVersionKey, Version());
  Add(params, AdsModuleVersionKey, detail::ModuleVersion(AdsModuleKey));
  Add(params, AdSdkNameKey, Text(sdkName));
  Add(params, AdPlacementKey, Text(placement));
  Sdk().LogEvent(eventName, params);
}

// Here true means clicked and false means failed to load. Message and event name both depend on
// this flag, so change them together.
void FirebaseAnalyticsSource::RecordBannerEvent(bool success, std::string_view placement) {
  if (!_initialized) return;
  detail::ReportOutcome(success, "Firebase Analytics banner " + Text(success ? "clicked" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? BannerClickedEvent : BannerFailedEvent, AdSdkNames::Get(AdKind::Banner), placement);
}

// Here true means the ad was shown, whether or not it was clicked.
void FirebaseAnalyticsSource::RecordInterstitialAdEvent(bool success, std::string_view placement) {
  if (!_initialized) return;
  detail::ReportOutcome(success, "Firebase Analytics interstitial ad " + Text(success ? "shown" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? InterstitialAdShownEvent : InterstitialAdFailedEvent, AdSdkNames::Get(AdKind::Interstitial),
              placement);
}

// Here true means the reward was earned and selects the completed event.
void FirebaseAnalyticsSource::RecordRewardedVideoEvent(bool success, std::string_view placement) {
  if (!_initialized) return;
  detail::ReportOutcome(success, "Firebase Analytics rewarded video " + Text(success ? "awarded" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? RewardedVideoCompletedEvent : RewardedVideoFailedEvent, AdSdkNames::Get(AdKind::Rewarded),
              placement);
}

void FirebaseAnalyticsSource::RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                                                  std::string_view itemId) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics resource event, " +
                        detail::ResourceText(currency, detail::InvariantNumber(amount), itemType, itemId));
  engine::Params params;
  Add(params, AnalyticsModuleVersionKey, Version());
  Add(params, PurchaseCurrencyKey, Text(currency));
  // Sent as a double, while the log line above uses formatted text. Widening keeps the float's
  // exact value, so 0.1f is sent as about 0.100000001.
  Add(params, PurchaseAmountKey, static_cast<double>(amount));
  Add(params, PurchaseItemTypeKey, Text(itemType));
  Add(params, PurchaseItemIdKey, Text(itemId));
  Sdk().LogEvent(ResourceEvent, params);
}

// Uses Firebase's level-start event for each progression and passes the progression as a
// parameter, where the AppsFlyer source makes it part of the event name.
void FirebaseAnalyticsSource::RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics progression event, progression: " + Text(progression) +
                        detail::ParameterList(customParams));
  engine::Params params;
  // Both branches send the version and the progression; only the order differs. Custom entries
  // come first, then progression and version; without them the version leads.
  if (customParams) {
    AddCustom(params, customParams);
    Add(params, ProgressionKey, Text(progression));
    Add(params, AnalyticsModuleVersionKey, Version());
  } else {
    Add(params, AnalyticsModuleVersionKey, Version());
    Add(params, ProgressionKey, Text(progression));
  }
  Sdk().LogEvent(engine::AnalyticsService::EventLevelStart, params);
}

// The message goes in a parameter under one shared event name, so errors are told apart by that
// value.
void FirebaseAnalyticsSource::RecordErrorEvent(std::string_view message) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics error event, message: " + Text(message));
  engine::Params params;
  Add(params, AnalyticsModuleVersionKey, Version());
  Add(params, ErrorMessageKey, Text(message));
  Sdk().LogEvent(ErrorEvent, params);
}

void FirebaseAnalyticsSource::RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) {
  if (!_initialized) return;
  detail::ReportMessage("Firebase Analytics design event, eventId: " + Text(eventId) +
                        detail::ParameterList(customParams));
  engine::Params params;
  // Custom entries go in before the version. A custom entry that uses the version's key is not
  // replaced, so the list would hold both.
  AddCustom(params, customParams);
  Add(params, AnalyticsModuleVersionKey, Version());
  // The id itself becomes the Firebase event name, passed on without any change or check.
  Sdk().LogEvent(eventId, params);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::FirebaseAnalyticsSource;
ENGINE_REGISTER_COMPONENT(FirebaseAnalyticsSource)
