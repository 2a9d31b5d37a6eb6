/*
 * Passes each analytics event to the sources found among this object's children. Init builds the
 * type-to-source table, completes the four target lists from it and then starts the sources, so it
 * has to run before any event: until then SourceOf finds nothing and FanOut drops the call. The
 * event methods differ in the list they use and the source method they call; FanOut walks the
 * types and looks each one up through SourceOf.
 */
#include <NerrinPlugin/Analytics/AnalyticsManager.h>

#include "SourceText.h"

#include <engine/core/Fields.h>

#include <algorithm>
#include <exception>
#include <string>

namespace NerrinPlugin::Analytics {

using Logging::LogSeverity;

void AnalyticsManager::Fields(engine::FieldVisitor& f) {
  f("_crossPromoImpressionTargets", _crossPromoImpressionTargets)(
      "_crossPromoAttributionTargets", _crossPromoAttributionTargets)("_purchaseEventTargets", _purchaseEventTargets)(
      "_adsEventTargets", _adsEventTargets);
}

void AnalyticsManager::Init() {
  if (_initialized) return;
  // Set before any source starts, so a call back into Init from a source's own Init returns at
  // once.
  _initialized = true;

  for (IAnalyticsSource* source : GetComponentsInChildren<IAnalyticsSource>()) {
    AnalyticsSourceType type = source->Type();
    if (SourceOf(type)) {
      // A second source would get every event of its service twice; the first one stays.
      detail::Report(LogSeverity::Error, "AnalyticsManager: more than one analytics source of type " +
                                             std::string(SourceTypeName(type)) + "; ignoring the one on " +
                                             dynamic_cast<engine::Component*>(source)->gameObject()->path());
      continue;
    }
    _sourceList.emplace_back(source);
    _sourceDict.emplace_back(type, engine::Ref<IAnalyticsSource>(source));
    _allTypes.push_back(type);
  }

  // An empty list comes to mean every type found, so this has to follow the loop above and precede
  // the checks below. With Firebase and AppsFlyer sources present, an empty list becomes those
  // two, while a list holding just GameAnalytics stays as it is and gets an error.
  for (SourceTypes* targets :
       {&_crossPromoImpressionTargets, &_crossPromoAttributionTargets, &_purchaseEventTargets, &_adsEventTargets})
    if (targets->empty()) *targets = _allTypes;
  ReportMissingSources(_crossPromoImpressionTargets, "_crossPromoImpressionTargets");
  ReportMissingSources(_crossPromoAttributionTargets, "_crossPromoAttributionTargets");
  ReportMissingSources(_purchaseEventTargets, "_purchaseEventTargets");
  ReportMissingSources(_adsEventTargets, "_adsEventTargets");

  // Started only now, so an event raised during a source's Init already finds the full table and
  // lists.
  for (auto& source : _sourceList)
    if (source) source->Init();
}

IAnalyticsSource* AnalyticsManager::SourceOf(AnalyticsSourceType type) const {
  for (const auto& [t, source] : _sourceDict)
    if (t == type) return source.get();
  return nullptr;
}

void AnalyticsManager::ReportMissingSources(const SourceTypes& targets, std::string_view listName) const {
  for (size_t i = 0; i < targets.size(); ++i) {
    AnalyticsSourceType type = targets[i];
    // Searches just the entries before i, so a type is reported once per list. If Firebase is
    // listed twice without a source, i = 0 searches an empty range and reports; i = 1 finds entry
    // 0 and skips.
    bool reported = std::find(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(i), type) !=
                    targets.begin() + static_cast<std::ptrdiff_t>(i);
    if (reported || SourceOf(type)) continue;
    detail::Report(LogSeverity::Error, "AnalyticsManager: " + std::string(listName) + " names " +
                                           std::string(SourceTypeName(type)) +
                                           ", which has no source; its events are dropped");
  }
}

// A service without a source is skipped (reported once by Init), and one source that
// throws does not cost the services after it their event.
template <class Call>
void AnalyticsManager::FanOut(const SourceTypes& targets, const Call& call) {
  // Targets are called in list order, and a type listed twice gets the event twice.
  for (AnalyticsSourceType type : targets) {
    IAnalyticsSource* source = SourceOf(type);
    if (!source) continue;
    try {
      call(*source);
    } catch (const std::exception& e) {
      detail::Report(LogSeverity::Error,
                     "AnalyticsManager: the " + std::string(SourceTypeName(type)) + " source failed: " + e.what());
    }
  }
}

void AnalyticsManager::RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId) {
  // Capturing by reference works because FanOut makes its calls before it returns; the texts are
  // only borrowed, so a source must copy what it keeps longer.
  FanOut(_crossPromoImpressionTargets, [&](IAnalyticsSource& s) { s.RecordCrossPromoImpression(appId, creativeId); });
}

// The AppsFlyer source opens the store page while the Firebase one only reports the click, so a
// target list without AppsFlyer leaves the store closed.
void AnalyticsManager::AttributeAndOpenStore(std::string_view appId, std::string_view creativeId) {
  FanOut(_crossPromoAttributionTargets, [&](IAnalyticsSource& s) { s.AttributeAndOpenStore(appId, creativeId); });
}

void AnalyticsManager::RecordPurchase(std::string_view currency, int amount, std::string_view itemType,
                                      std::string_view itemId, std::string_view cartType) {
  FanOut(_purchaseEventTargets,
         [&](IAnalyticsSource& s) { s.RecordPurchase(currency, amount, itemType, itemId, cartType); });
}

void AnalyticsManager::RecordBannerEvent(bool success, std::string_view placement) {
  FanOut(_adsEventTargets, [&](IAnalyticsSource& s) { s.RecordBannerEvent(success, placement); });
}

void AnalyticsManager::RecordInterstitialAdEvent(bool success, std::string_view placement) {
  FanOut(_adsEventTargets, [&](IAnalyticsSource& s) { s.RecordInterstitialAdEvent(success, placement); });
}

void AnalyticsManager::RecordRewardedVideoEvent(bool success, std::string_view placement) {
  FanOut(_adsEventTargets, [&](IAnalyticsSource& s) { s.RecordRewardedVideoEvent(success, placement); });
}

void AnalyticsManager::RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                                           std::string_view itemId, const SourceTypes& sourceTypes) {
  // These targets come from the caller, not from the four lists Init checked, so a named type
  // without a source is skipped with no error.
  FanOut(OrAll(sourceTypes), [&](IAnalyticsSource& s) { s.RecordResourceEvent(currency, amount, itemType, itemId); });
}

void AnalyticsManager::RecordProgressionEvent(std::string_view progression, const CustomParams* customParams,
                                              const SourceTypes& sourceTypes) {
  FanOut(OrAll(sourceTypes), [&](IAnalyticsSource& s) { s.RecordProgressionEvent(progression, customParams); });
}

void AnalyticsManager::RecordErrorEvent(std::string_view message, const SourceTypes& sourceTypes) {
  FanOut(OrAll(sourceTypes), [&](IAnalyticsSource& s) { s.RecordErrorEvent(message); });
}

void AnalyticsManager::RecordDesignEvent(std::string_view eventId, const CustomParams* customParams,
                                         const SourceTypes& sourceTypes) {
  FanOut(OrAll(sourceTypes), [&](IAnalyticsSource& s) { s.RecordDesignEvent(eventId, customParams); });
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::AnalyticsManager;
ENGINE_REGISTER_COMPONENT(AnalyticsManager)
