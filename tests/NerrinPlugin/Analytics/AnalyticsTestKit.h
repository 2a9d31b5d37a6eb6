#pragma once
// Shared pieces of the analytics tests: a world whose module configuration, device id, ad
// SDK names and service backends are fixed, and a logging manager that remembers every
// line the sources report.
#include <NerrinPlugin/Analytics/IAnalyticsSource.h>
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <NerrinPlugin/Logging/LogSeverity.h>
#include <engine/core/Component.h>
#include <engine/services/Params.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testkit/WorldFixture.h"

namespace engine {
class RecordingAttributionService;
class RecordingAnalyticsService;
class RecordingGameTelemetry;
}  // namespace engine

namespace analytics_test {

using NerrinPlugin::Analytics::CustomParams;
using NerrinPlugin::Logging::LogSeverity;

/// Module versions of the configuration the tests run with: each module has its own, so a
/// parameter that reads the wrong module shows.
constexpr const char* AppsFlyerVersion = "1.1.0";
constexpr const char* FirebaseVersion = "1.2.0";
constexpr const char* GameAnalyticsVersion = "1.3.0";
constexpr const char* XPromoVersion = "2.0.1";
constexpr const char* AdsVersion = "3.0.2";
constexpr const char* InAppVersion = "4.0.3";
constexpr const char* PlayerId = "Nerrin_device1";
/// The SDK names the ads module reports for its three chosen sources.
constexpr const char* BannerSdk = "BannerSdk";
constexpr const char* InterstitialSdk = "InterstitialSdk";
constexpr const char* RewardedSdk = "RewardedSdk";

/// Remembers every line the logging manager hands it, as "Severity: text".
class LineRecorder : public engine::Component, public NerrinPlugin::Logging::ILoggingSource {
 public:
  bool IsCrashReady() const override { return true; }
  void Init() override {}
  void Log(LogSeverity severity, std::string_view message) override;
  void SendLogs(std::function<void()> callback) override {
    if (callback) callback();
  }
  std::vector<std::string> lines;
};

class AnalyticsTest : public ::testing::Test {
 protected:
  /// `fullAppsFlyer`: whether the configuration lists the "analytics-appsflyer" module.
  explicit AnalyticsTest(bool fullAppsFlyer = true, bool repoContent = false);
  ~AnalyticsTest() override;

  /// Every line reported through the logging manager so far.
  const std::vector<std::string>& lines() const { return _lines->lines; }
  void ClearLines() { _lines->lines.clear(); }

  testkit::WorldFixture fx;
  engine::RecordingAttributionService& attribution;
  engine::RecordingAnalyticsService& firebase;
  engine::RecordingGameTelemetry& telemetry;

 private:
  LineRecorder* _lines = nullptr;
};

/// Custom parameters from pairs, in order.
CustomParams Custom(std::vector<std::pair<std::string, std::string>> pairs);
/// Params as "key=value" text (values as the services would write them), for one-line checks.
std::vector<std::string> Show(const engine::Params& params);

}  // namespace analytics_test
