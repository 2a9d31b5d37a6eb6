/*
 * Sends the plugin's analytics events to the engine's attribution service for AppsFlyer. Init
 * configures and starts the service from the lazily loaded setup; the Record methods then write a
 * log message, build text parameters and send one event. Events carry this module's version, and
 * purchase, ad and cross-promo events add the version of the module they concern. Nothing here
 * checks that Init has run, so the caller must call it first. Cross promotion differs from the
 * rest: its parameters are built once and handed to a callback that makes the service call.
 */
#include <NerrinPlugin/Analytics/AppsFlyerSource.h>

#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <NerrinPlugin/Analytics/CrossPromoParameters.h>
#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Launcher/NerrinID.h>

#include "ConversionDataLog.h"
#include "SourceText.h"

#include <engine/core/Fields.h>
#include <engine/platform/Application.h>
#include <engine/services/AttributionService.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>

namespace NerrinPlugin::Analytics {

namespace {
// These keys are looked up through ModuleVersion to stamp events; a changed key would change the
// version that is reported, not the event name.
constexpr std::string_view ModuleKey = "analytics-appsflyer";
constexpr std::string_view XPromoModuleKey = "xpromo";
constexpr std::string_view AdsModuleKey = "ads";
constexpr std::string_view InAppModuleKey = "inApp";

// Fetched on each use and not cached, so a service installed later is the one that gets the next
// call.
engine::AttributionService& Sdk() { return engine::Services::attribution(); }
std::string Text(std::string_view s) { return std::string(s); }
}  // namespace

AppsFlyerSource::AppsFlyerSource() = default;
// Defaulted here, where ConversionDataLog is a complete type, as destroying the owned log
// requires.
AppsFlyerSource::~AppsFlyerSource() = default;

void AppsFlyerSource::Fields(engine::FieldVisitor& f) {
  f("_isDebug", _isDebug)("_getConversionData", _getConversionData);
}

// The log's destructor unsubscribes as well; doing it twice is harmless because the first call
// clears its service pointer.
void AppsFlyerSource::OnDestroyed() {
  if (_conversionLog) _conversionLog->Unsubscribe();
}

// Loads the settings on first use and returns the same mutable object from then on.
// AppsFlyerCleanup writes its keys through this reference, so values written before Init are the
// ones Init uses, and the settings are not read again over them.
AppsFlyerAnalyticsSetup& AppsFlyerSource::setup() {
  if (!_setup)
    _setup = std::make_unique<AppsFlyerAnalyticsSetup>(
        AppsFlyerAnalyticsSetup::FromSettings(engine::Settings::LoadDefault()));
  return *_setup;
}

// The order matters: debug mode and keys are set first, then the conversion listeners and the
// customer id, and Start comes last so that all of them are in place when the service begins work.
void AppsFlyerSource::Init() {
  detail::ReportMessage("AppsFlyer initialized, analytics version: " + detail::ModuleVersion(ModuleKey));
  Sdk().SetDebug(_isDebug);
  Sdk().Init(setup().devKeyAndroid, {}, _getConversionData);
  if (_getConversionData) {
    // A repeated Init reuses the log, and Subscribe ignores a service it already listens to, so
    // notifications are not written twice.
    if (!_conversionLog) _conversionLog = std::make_unique<detail::ConversionDataLog>();
    _conversionLog->Subscribe();
  }
  Sdk().SetCustomerUserId(Launcher::NerrinID::Value());
  Sdk().Start();
}

void AppsFlyerSource::GetUserParameters(std::string_view creativeId, const UserParametersCallback& callback) const {
  GetUserParametersInner(creativeId, callback, {});
}

// Builds the parameters and runs the callback before returning, so callers may capture their own
// arguments by reference. An empty callback ends the call before any work is done.
void AppsFlyerSource::GetUserParametersInner(std::string_view creativeId, const UserParametersCallback& callback,
                                             std::string_view /*advertisingId: the service matches by gamer_id*/) const {
  if (!callback) return;
  engine::Params params = detail::TextParams({
      {AnalyticsModuleVersionKey, detail::ModuleVersion(ModuleKey)},
      {XPromoModuleVersionKey, detail::ModuleVersion(XPromoModuleKey)},
  });
  // The loop keeps the returned list alive while its entries are moved out, so no strings are
  // copied. The two module versions stay in front of the cross-promo entries.
  for (auto& p : CrossPromoUserParameters(creativeId)) params.push_back(std::move(p));
  callback(params);
}

void AppsFlyerSource::RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) {
  detail::ReportMessage("AppsFlyer cross promo impression, appId: " + Text(appId) + ", creativeId: " + Text(creativeId));
  // Capturing appId by reference is sound only because the callback runs inside this call; a
  // deferred callback would read a dead view.
  GetUserParameters(creativeId, [&](const engine::Params& parameters) {
    Sdk().RecordCrossPromoteImpression(appId, CompanyName, parameters);
  });
}

// Asks the service for a store link and opens it when the link arrives. The outer lambda runs at
// once and may use references, but the inner one can run later and so captures nothing.
void AppsFlyerSource::AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) {
  detail::ReportMessage("AppsFlyer cross promo attribution, appId: " + Text(appId) + ", creativeId: " + Text(creativeId));
  GetUserParameters(creativeId, [&](const engine::Params& parameters) {
    // The link opens even if this source is gone by then: the player asked for the store.
    Sdk().AttributeAndGenerateStoreLink(appId, CompanyName, parameters,
                                        [](const std::string& link) { DevicePlatform::OpenURL(link); });
  });
}

// The amount is sent as text, so 499 goes out as "499"; the Firebase source sends the same amount
// as a number.
void AppsFlyerSource::RecordPurchase(std::string_view currency, int amount, std::string_view itemType,
                                     std::string_view itemId, std::string_view cartType) {
  detail::ReportMessage("AppsFlyer purchase event, " + detail::PurchaseText(currency, amount, itemType, itemId, cartType));
  Sdk().SendEvent(PurchaseEvent, detail::TextParams({
                                     {AnalyticsModuleVersionKey, detail::ModuleVersion(ModuleKey)},
                                     {InAppModuleVersionKey, detail::ModuleVersion(InAppModuleKey)},
                                     {PurchaseCurrencyKey, currency},
                                     {PurchaseAmountKey, std::to_string(amount)},
                                     {PurchaseItemTypeKey, itemType},
                                     {PurchaseItemIdKey, itemId},
                                     {PurchaseCartTypeKey, cartType},
                                 }));
}

// Shared by the banner, interstitial and rewarded methods, which choose the event name and the ad
// SDK name for their kind of ad. It does not log; the callers have done that already.
void AppsFlyerSource::SendAdEvent(std::string_view eventName, std::string_view sdkName, std::string_view placement) {
  Sdk().SendEvent(eventName, detail::TextParams({
                                 {AnalyticsModuleVersionKey, detail::ModuleVersion(ModuleKey)},
                                 {AdsModuleVersionKey, detail::ModuleVersion(AdsModuleKey)},
                                 {AdSdkNameKey, sdkName},
                                 {AdPlacementKey, placement},
                             }));
}

// The flag does not tell a good click from a bad one: true means the banner was clicked, false
// that it failed to load. The message and the event name must be chosen from the same flag to
// agree.
void AppsFlyerSource::RecordBannerEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "AppsFlyer banner " + Text(success ? "clicked" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? BannerClickedEvent : BannerFailedEvent, AdSdkNames::Get(AdKind::Banner), placement);
}

// Here true means the ad was shown, not clicked as for banners.
void AppsFlyerSource::RecordInterstitialAdEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "AppsFlyer interstitial ad " + Text(success ? "shown" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? InterstitialAdShownEvent : InterstitialAdFailedEvent, AdSdkNames::Get(AdKind::Interstitial),
              placement);
}

// Here true means the reward was earned, which is reported with the completed event.
void AppsFlyerSource::RecordRewardedVideoEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "AppsFlyer rewarded video " + Text(success ? "awarded" : "failed to load") +
                                     " event, placement: " + Text(placement));
  SendAdEvent(success ? RewardedVideoCompletedEvent : RewardedVideoFailedEvent, AdSdkNames::Get(AdKind::Rewarded),
              placement);
}

void AppsFlyerSource::RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                                          std::string_view itemId) {
  // Formatted once so that the log message and the event carry the same digits.
  std::string amountText = detail::InvariantNumber(amount);
  detail::ReportMessage("AppsFlyer resource event, " + detail::ResourceText(currency, amountText, itemType, itemId));
  Sdk().SendEvent(ResourceEvent, detail::TextParams({
                                     {AnalyticsModuleVersionKey, detail::ModuleVersion(ModuleKey)},
                                     {PurchaseCurrencyKey, currency},
                                     {PurchaseAmountKey, amountText},
                                     {PurchaseItemTypeKey, itemType},
                                     {PurchaseItemIdKey, itemId},
                                 }));
}

// Adds the module version to a copy, leaving the caller's parameters untouched. A null pointer
// gives a list holding just the version.
engine::Params AppsFlyerSource::WithModuleVersion(const CustomParams* customParams) const {
  CustomParams values;
  if (customParams) values = *customParams;
  values.Set(std::string(AnalyticsModuleVersionKey), detail::ModuleVersion(ModuleKey));
  engine::Params params;
  params.reserve(values.Size());
  for (const auto& [key, value] : values) params.emplace_back(key, value);
  return params;
}

void AppsFlyerSource::RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) {
  detail::ReportMessage("AppsFlyer progression event, progression: " + Text(progression) +
                        detail::ParameterList(customParams));
  // The event name is built from the progression with ProgressionEventPrefix placed after it, so
  // each progression is an event of its own and is not sent as a separate parameter.
  Sdk().SendEvent(Text(progression) + Text(ProgressionEventPrefix), WithModuleVersion(customParams));
}

// All errors share one event name; the message travels as a parameter.
void AppsFlyerSource::RecordErrorEvent(std::string_view message) {
  detail::ReportMessage("AppsFlyer error event, message: " + Text(message));
  Sdk().SendEvent(ErrorEvent, detail::TextParams({
                                  {AnalyticsModuleVersionKey, detail::ModuleVersion(ModuleKey)},
                                  {ErrorMessageKey, message},
                              }));
}

void AppsFlyerSource::RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) {
  detail::ReportMessage("AppsFlyer design event, eventId: " + Text(eventId) + detail::ParameterList(customParams));
  // The id is used unchanged as the event name, unlike a progression, which gets text added.
  Sdk().SendEvent(eventId, WithModuleVersion(customParams));
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AppsFlyerSource;
ENGINE_REGISTER_COMPONENT(AppsFlyerSource)
