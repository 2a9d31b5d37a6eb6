/*
 * Builds the fixed surroundings an analytics test runs in and takes them down again. The
 * constructor installs recording services, replaces the process-wide sources of module versions,
 * device id, ad SDK names and network addresses with constants, then starts a logging manager with
 * a recorder attached. A test drives an analytics source, then compares the recorded service
 * calls, flattened by Show, and the recorded lines with literal text. The destructor clears every
 * replaced source, because those are static and would otherwise reach the next test.
 */
#include "AnalyticsTestKit.h"

#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Analytics/IPManager.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/services/RecordingAnalyticsService.h>
#include <engine/services/RecordingAttributionService.h>
#include <engine/services/RecordingGameTelemetry.h>
#include <engine/services/Services.h>

namespace analytics_test {

using namespace NerrinPlugin;

namespace {
// Without fullAppsFlyer the "analytics-appsflyer" key is absent altogether, not present with an
// empty version. An entry looks like "ads": {"version": "3.0.2", "requirements": {}}.
std::string ModuleConfig(bool fullAppsFlyer) {
  auto entry = [](const char* key, const char* version) {
    return std::string("\"") + key + "\": {\"version\": \"" + version + "\", \"requirements\": {}}";
  };
  std::string text = "{" + entry("analytics", "1.0.0");
  if (fullAppsFlyer) text += "," + entry("analytics-appsflyer", AppsFlyerVersion);
  text += "," + entry("analytics-firebase", FirebaseVersion) + "," + entry("analytics-gameanalytics", GameAnalyticsVersion) +
          "," + entry("xpromo", XPromoVersion) + "," + entry("ads", AdsVersion) + "," + entry("inApp", InAppVersion) + "}";
  return text;
}
}  // namespace

void LineRecorder::Log(LogSeverity severity, std::string_view message) {
  lines.push_back(std::string(Logging::SeverityName(severity)) + ": " + std::string(message));
}

// Members are initialised in the header's order, so fx and its world exist before the recording
// services are installed.
AnalyticsTest::AnalyticsTest(bool fullAppsFlyer, bool repoContent)
    : fx(repoContent),
      attribution(engine::Services::Install(std::make_unique<engine::RecordingAttributionService>())),
      firebase(engine::Services::Install(std::make_unique<engine::RecordingAnalyticsService>())),
      telemetry(engine::Services::Install(std::make_unique<engine::RecordingGameTelemetry>())) {
  if (!repoContent) {
    std::string config = ModuleConfig(fullAppsFlyer);
    // The loader captures config by value because it is called after this constructor's local is
    // gone. It ignores its argument, so each request gets the same text.
    Launcher::ModuleVersions::SetTextLoader([config](std::string_view) { return std::optional<std::string>(config); });
  }
  Launcher::NerrinID::SetDeviceIdSource([] { return std::string("device1"); });
  Analytics::AdSdkNames::SetProvider([](Analytics::AdKind kind) -> std::string {
    switch (kind) {
      case Analytics::AdKind::Banner: return BannerSdk;
      case Analytics::AdKind::Interstitial: return InterstitialSdk;
      case Analytics::AdKind::Rewarded: return RewardedSdk;
    }
    return {};
  });
  // One interface with one address, so cross-promotion parameters do not depend on the machine.
  Analytics::IPManager::SetNetworkSource([] {
    return Analytics::IPManager::Network{true, {{{Analytics::IPManager::ADDRESSFAM::IPv4, "10.0.0.7"}}}};
  });

  auto* logging = engine::GameObject::Create("Logging");
  engine::DontDestroyOnLoad(logging);
  auto* manager = logging->AddComponent<Logging::LoggingManager>();
  _lines = engine::GameObject::Create("Lines", logging->transform())->AddComponent<LineRecorder>();
  manager->Init();
  // The id is made (and its creation logged) once here, not in the middle of a test's lines.
  (void)Launcher::NerrinID::Value();
  ClearLines();
}

AnalyticsTest::~AnalyticsTest() {
  // The body runs before fx is destroyed. The override, tracking requester and link opener are not
  // set by the constructor, but a test may have installed one that captures its own locals.
  engine::Services::Reset();
  Launcher::ModuleVersions::SetTextLoader(nullptr);
  Launcher::NerrinID::SetDeviceIdSource(nullptr);
  Launcher::NerrinID::SetLogger(nullptr);
  Analytics::AdSdkNames::SetProvider(nullptr);
  Analytics::IPManager::SetNetworkSource(nullptr);
  Analytics::DevicePlatform::SetOverride(std::nullopt);
  Analytics::DevicePlatform::SetTrackingRequester(nullptr);
  Analytics::DevicePlatform::SetLinkOpener(nullptr);
}

CustomParams Custom(std::vector<std::pair<std::string, std::string>> pairs) {
  CustomParams params;
  for (auto& [key, value] : pairs) params.Set(std::move(key), std::move(value));
  return params;
}

std::vector<std::string> Show(const engine::Params& params) {
  std::vector<std::string> out;
  // Order is kept, so comparing the result with a list also checks the order of the parameters.
  for (const auto& [key, value] : params) out.push_back(key + "=" + engine::ParamToString(value));
  return out;
}

}  // namespace analytics_test
