/*
 * Turns analytics calls into calls on the engine's telemetry service. Init sets the user id and
 * then starts the SDK, on iOS only once the tracking request has been answered. The event methods
 * write a log line through the SourceText helpers before they send the same values, while the two
 * cross-promotion methods only log a warning. Optional numbers arrive as text in the custom
 * parameters, where Lookup finds them and ParseInteger converts them.
 */
#include <NerrinPlugin/Analytics/GameAnalyticsSource.h>

#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Launcher/NerrinID.h>

#include "SourceText.h"

#include <engine/services/GameTelemetry.h>
#include <engine/services/Services.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace NerrinPlugin::Analytics {

namespace {
constexpr std::string_view ModuleKey = "analytics-gameanalytics";

engine::GameTelemetry& Sdk() { return engine::Services::telemetry(); }
std::string Text(std::string_view s) { return std::string(s); }

/// The value under key, or empty text when there are no parameters or no such key.
std::string_view Lookup(const CustomParams* params, std::string_view key) {
  // The returned view borrows the string held by params, so it must not outlive them. A key with
  // an empty value looks the same as a missing key, and the callers treat both as not given.
  if (!params) return {};
  const std::string* value = params->Find(key);
  return value ? std::string_view(*value) : std::string_view();
}

/// A decimal integer, or nullopt (with a warning naming the parameter) for anything else:
/// a bad value costs the event its number, not the event itself.
std::optional<int> ParseInteger(std::string_view text, std::string_view what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12abc" parses as 12 without an error but stops before the end, while a
  // number too large for int reads to the end and reports an error. A minus sign is accepted, a
  // leading plus or space is not.
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  detail::Report(Logging::LogSeverity::Warning,
                 "GameAnalytics " + Text(what) + " is not a decimal integer: " + Text(text) + "; sent without it");
  return std::nullopt;
}

void InitializeSdk() {
  detail::ReportMessage("GameAnalytics initialized, analytics version: " + detail::ModuleVersion(ModuleKey));
  Sdk().Initialize();
}
}  // namespace

void GameAnalyticsSource::Init() {
  // The id is set before either path below can reach Initialize, so the SDK already has it when it
  // starts.
  Sdk().SetCustomUserId(Launcher::NerrinID::Value());
  if (DevicePlatform::Current() != engine::RuntimePlatform::IPhonePlayer) {
    InitializeSdk();
    // Without this return, platforms other than iOS would go on to request tracking authorization
    // and start the SDK a second time.
    return;
  }
  // Every answer, granted or not, starts the SDK: only what it may collect differs.
  DevicePlatform::RequestTrackingAuthorization([](TrackingAuthorizationStatus) { InitializeSdk(); });
}

// Nothing is sent for this event; the warning makes the gap visible in the log.
void GameAnalyticsSource::RecordCrossPromoImpression(std::string_view, std::string_view) {
  detail::Report(Logging::LogSeverity::Warning, "GameAnalytics doesn't implement cross promo impression");
}

void GameAnalyticsSource::AttributeAndOpenStore(std::string_view, std::string_view) {
  detail::Report(Logging::LogSeverity::Warning, "GameAnalytics doesn't implement cross promo attribution");
}

void GameAnalyticsSource::RecordPurchase(std::string_view currency, int amount, std::string_view itemType,
                                         std::string_view itemId, std::string_view cartType) {
  detail::ReportMessage("GameAnalytics purchase event, " +
                        detail::PurchaseText(currency, amount, itemType, itemId, cartType));
  Sdk().AddBusinessEvent(currency, amount, itemType, itemId, cartType);
}

// Success here means a click, not a display, so a banner that was merely shown must not be passed
// as a success. Failure is sent as FailedShow, as for the other ad types.
void GameAnalyticsSource::RecordBannerEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "GameAnalytics banner " + Text(success ? "clicked" : "failed to load") +
                                     " event, placement: " + Text(placement));
  Sdk().AddAdEvent(success ? engine::TelemetryAdAction::Clicked : engine::TelemetryAdAction::FailedShow,
                   engine::TelemetryAdType::Banner, AdSdkNames::Get(AdKind::Banner), placement);
}

void GameAnalyticsSource::RecordInterstitialAdEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "GameAnalytics interstitial ad " + Text(success ? "shown" : "failed to load") +
                                     " event, placement: " + Text(placement));
  Sdk().AddAdEvent(success ? engine::TelemetryAdAction::Show : engine::TelemetryAdAction::FailedShow,
                   engine::TelemetryAdType::Interstitial, AdSdkNames::Get(AdKind::Interstitial), placement);
}

// Success means the reward was earned, so it is sent as RewardReceived and not as Show, which the
// interstitial event uses.
void GameAnalyticsSource::RecordRewardedVideoEvent(bool success, std::string_view placement) {
  detail::ReportOutcome(success, "GameAnalytics rewarded video " + Text(success ? "awarded" : "failed to load") +
                                     " event, placement: " + Text(placement));
  Sdk().AddAdEvent(success ? engine::TelemetryAdAction::RewardReceived : engine::TelemetryAdAction::FailedShow,
                   engine::TelemetryAdType::RewardedVideo, AdSdkNames::Get(AdKind::Rewarded), placement);
}

void GameAnalyticsSource::RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                                              std::string_view itemId) {
  detail::ReportMessage("GameAnalytics resource event, " +
                        detail::ResourceText(currency, detail::InvariantNumber(amount), itemType, itemId));
  // The sign of the amount becomes the flow and the service gets the size alone: -2.5 is sent as a
  // Sink of 2.5, 2.5 as a Source of 2.5. The log line above keeps the signed amount.
  engine::TelemetryResourceFlow flow = amount > 0    ? engine::TelemetryResourceFlow::Source
                                       : amount == 0 ? engine::TelemetryResourceFlow::Undefined
                                                     : engine::TelemetryResourceFlow::Sink;
  Sdk().AddResourceEvent(flow, currency, std::fabs(amount), itemType, itemId);
}

void GameAnalyticsSource::RecordProgressionEvent(std::string_view progression, const CustomParams* customParams) {
  detail::ReportMessage("GameAnalytics progression event, progression: " + Text(progression) +
                        detail::ParameterList(customParams));
  std::string_view scoreText = Lookup(customParams, ProgressionScoreKey);
  std::string_view progression02 = Lookup(customParams, Progression02Key);
  // A third level only exists under a second one.
  std::string_view progression03 = progression02.empty() ? std::string_view() : Lookup(customParams, Progression03Key);
  std::optional<int> score;
  // An absent or empty score skips the parser, so no warning is logged for a value nobody gave.
  if (!scoreText.empty()) score = ParseInteger(scoreText, "progression score");
  // The status is always Complete: this method has no way to report a started or failed level.
  Sdk().AddProgressionEvent(engine::TelemetryProgressionStatus::Complete, progression, progression02, progression03,
                            score);
}

void GameAnalyticsSource::RecordErrorEvent(std::string_view message) {
  detail::ReportMessage("GameAnalytics error event, message: " + Text(message));
  Sdk().AddErrorEvent(engine::TelemetryErrorSeverity::Error, message);
}

void GameAnalyticsSource::RecordDesignEvent(std::string_view eventId, const CustomParams* customParams) {
  detail::ReportMessage("GameAnalytics design event, eventId: " + Text(eventId) + detail::ParameterList(customParams));
  std::string_view valueText = Lookup(customParams, DesignValueKey);
  // The optional keeps "no value" apart from zero: the text "0" is sent as 0.0, while missing or
  // unreadable text uses the overload without a value.
  std::optional<int> value;
  if (!valueText.empty()) value = ParseInteger(valueText, "design event value");
  if (value)
    Sdk().AddDesignEvent(eventId, static_cast<double>(*value));
  else
    Sdk().AddDesignEvent(eventId);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::GameAnalyticsSource;
ENGINE_REGISTER_COMPONENT(GameAnalyticsSource)
