#pragma once
// Shared pieces of the ads tests: a world with the logging and analytics managers of the
// plugin (their output recorded), the scripted ad-mediation backend, and content for an
// ads module whose ad source is the real one.
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <engine/core/Component.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace engine {
class ScriptedAdMediation;
}
namespace NerrinPlugin::Ads {
class AdsManager;
class AppLovinMaxBehaviour;
}  // namespace NerrinPlugin::Ads

namespace ads_test {

constexpr const char* AppLovinVersion = "1.4.2";
constexpr const char* PlayerId = "Nerrin_device1";
constexpr const char* SdkKey = "sdk-key-secret";
constexpr const char* BannerUnit = "banner-unit-7";
constexpr const char* InterstitialUnit = "inter-unit-8";
constexpr const char* RewardedUnit = "reward-unit-9";

/// What happened, in order, across the recorders below: "Log.Severity: text",
/// "Analytics.Kind(success,placement)", and whatever a test adds.
std::vector<std::string>& Journal();
/// Only the entries that begin with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

/// Writes every line the logging manager hands it to the journal.
class JournalLogSource : public engine::Component, public NerrinPlugin::Logging::ILoggingSource {
 public:
  bool IsCrashReady() const override { return true; }
  void Init() override {}
  void Log(NerrinPlugin::Logging::LogSeverity severity, std::string_view message) override;
  void SendLogs(std::function<void()> callback) override {
    if (callback) callback();
  }
};

/// Writes the ad reports it receives to the journal; ignores the rest.
class JournalAnalyticsSource : public engine::Component, public NerrinPlugin::Analytics::IAnalyticsSource {
 public:
  using CustomParams = NerrinPlugin::Analytics::CustomParams;
  NerrinPlugin::Analytics::AnalyticsSourceType Type() const override {
    return NerrinPlugin::Analytics::AnalyticsSourceType::Firebase;
  }
  void Init() override {}
  void RecordCrossPromoImpression(std::string_view, std::string_view) override {}
  void AttributeAndOpenStore(std::string_view, std::string_view) override {}
  void RecordPurchase(std::string_view, int, std::string_view, std::string_view, std::string_view) override {}
  void RecordBannerEvent(bool success, std::string_view placement) override { Note("Banner", success, placement); }
  void RecordInterstitialAdEvent(bool success, std::string_view placement) override {
    Note("Interstitial", success, placement);
  }
  void RecordRewardedVideoEvent(bool success, std::string_view placement) override {
    Note("Rewarded", success, placement);
  }
  void RecordResourceEvent(std::string_view, float, std::string_view, std::string_view) override {}
  void RecordProgressionEvent(std::string_view, const CustomParams*) override {}
  void RecordErrorEvent(std::string_view) override {}
  void RecordDesignEvent(std::string_view, const CustomParams*) override {}

 private:
  static void Note(const char* kind, bool success, std::string_view placement);
};

struct AdsContent {
  /// The AdsManager's "_setup" fields as JSON.
  std::string setup = R"({"regularSdkName": "AppLovinMAX", "location": 1, "utilizePlacementLogic": true,)"
                      R"( "bannerPlacements": ["banner"], "interstitialPlacements": ["interstitial", "Interstitial"],)"
                      R"( "rewardedPlacements": ["rewarded"]})";
  std::string bannerId = BannerUnit;
  std::string interstitialId = InterstitialUnit;
  std::string rewardedId = RewardedUnit;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest();
  ~AdsTest() override;

  /// Loads a scene with the ads module (manager, and under it the real ad source reading
  /// the settings resource written from `content`) and initialises the manager, as the
  /// scene constructor does. The SDK is not ready yet.
  void LoadAds(const AdsContent& content = {});
  /// LoadAds, then the SDK becomes ready and the first loads are answered.
  void StartAds(const AdsContent& content = {});

  /// Runs frames of 0.1 s until `done` holds or `limit` seconds pass; the seconds it took.
  float SecondsUntil(const std::function<bool()>& done, float limit = 60);

  testkit::WorldFixture fx;
  engine::ScriptedAdMediation& sdk;
  NerrinPlugin::Ads::AdsManager* manager = nullptr;
  NerrinPlugin::Ads::AppLovinMaxBehaviour* source = nullptr;
};

}  // namespace ads_test
