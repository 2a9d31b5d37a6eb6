#pragma once
// The plugin's one analytics entry point: fans every event out to the analytics sources
// under it (one per outside service). Which services get which family of events is set
// per family in the editor; an empty list means every service.
//
//   AnalyticsManager::Instance()->RecordErrorEvent("video data", {AnalyticsSourceType::Firebase});
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/Launcher/SingletonBehaviour.h>
#include <engine/core/TypeRegistry.h>

#include <string_view>
#include <utility>
#include <vector>

namespace NerrinPlugin::Analytics {

using SourceTypes = std::vector<AnalyticsSourceType>;

class AnalyticsManager final : public Launcher::SingletonBehaviour<AnalyticsManager>,
                               public Launcher::IInitializable {
  ENGINE_TYPE(AnalyticsManager)

 public:
  static constexpr int PRIORITY = 10;

  void Fields(engine::FieldVisitor& f) override;
  int Priority() const override { return PRIORITY; }
  /// Collects the sources (this object and its active children, hierarchy order), fills
  /// empty target lists with every source's type and initialises the sources. Once only.
  void Init() override;

  void RecordCrossPromoImpression(std::string_view appId, std::string_view creativeId);
  void AttributeAndOpenStore(std::string_view appId, std::string_view creativeId);
  void RecordPurchase(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                      std::string_view cartType);
  void RecordBannerEvent(bool success, std::string_view placement);
  void RecordInterstitialAdEvent(bool success, std::string_view placement);
  void RecordRewardedVideoEvent(bool success, std::string_view placement);
  /// `sourceTypes`: the services to reach, in order (repeats reach a service again); empty = all.
  void RecordResourceEvent(std::string_view currency, float amount, std::string_view itemType,
                           std::string_view itemId, const SourceTypes& sourceTypes = {});
  void RecordProgressionEvent(std::string_view progression, const CustomParams* customParams = nullptr,
                              const SourceTypes& sourceTypes = {});
  void RecordErrorEvent(std::string_view message, const SourceTypes& sourceTypes = {});
  void RecordDesignEvent(std::string_view eventId, const CustomParams* customParams = nullptr,
                         const SourceTypes& sourceTypes = {});

  /// The types of all sources, in source order (empty before Init).
  const SourceTypes& allTypes() const { return _allTypes; }
  bool initialized() const { return _initialized; }

 private:
  IAnalyticsSource* SourceOf(AnalyticsSourceType type) const;
  const SourceTypes& OrAll(const SourceTypes& types) const { return types.empty() ? _allTypes : types; }
  void ReportMissingSources(const SourceTypes& targets, std::string_view listName) const;
  template <class Call>
  void FanOut(const SourceTypes& targets, const Call& call);

  SourceTypes _crossPromoImpressionTargets;
  SourceTypes _crossPromoAttributionTargets;
  SourceTypes _purchaseEventTargets;
  SourceTypes _adsEventTargets;
  std::vector<engine::Ref<IAnalyticsSource>> _sourceList;
  std::vector<std::pair<AnalyticsSourceType, engine::Ref<IAnalyticsSource>>> _sourceDict;
  SourceTypes _allTypes;
  bool _initialized = false;
};

}  // namespace NerrinPlugin::Analytics
