/*
 * Builds the world the ads tests run in and drives it. The constructor installs the scripted ad
 * backend, then the logging and analytics managers, whose output goes to one shared journal.
 * LoadAds adds a scene with the ads manager and its real source, and StartAds goes on to play the
 * SDK's first answers. A test picks one of the two, triggers SDK events through `sdk`, and reads
 * the journal or the recorded calls. The destructor resets the global hooks for the next test.
 */
#include "AdsTestKit.h"

#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/AppLovinMaxBehaviour.h>
#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/services/Services.h>

namespace ads_test {

using namespace NerrinPlugin;

// One list for the whole test program, so entries would carry over between tests if the fixture
// did not clear it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  // rfind from position 0 can match at the start alone, so "Log." does not pick up an entry that
  // has it further inside.
  for (const auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

void JournalLogSource::Log(Logging::LogSeverity severity, std::string_view message) {
  Journal().push_back("Log." + std::string(Logging::SeverityName(severity)) + ": " + std::string(message));
}

void JournalAnalyticsSource::Note(const char* kind, bool success, std::string_view placement) {
  // Gives entries such as "Analytics.Rewarded(true,rewarded)", with no space after the comma; the
  // tests compare this text exactly.
  Journal().push_back(std::string("Analytics.") + kind + "(" + (success ? "true" : "false") + "," +
                      std::string(placement) + ")");
}

// `sdk` refers to the installed service and does not own it. Being a reference it must be bound
// here, after `fx`, which is declared before it.
AdsTest::AdsTest() : sdk(engine::Services::Install(std::make_unique<engine::ScriptedAdMediation>())) {
  Journal().clear();
  std::string config = std::string(R"({"ads": {"version": "1.4.1", "requirements": {}}, "ads-applovin": {"version": ")") +
                       AppLovinVersion + R"(", "requirements": {}}})";
  // The loader is kept beyond the constructor, so it captures the text by copy. It gives the same
  // text for whatever name it is asked.
  Launcher::ModuleVersions::SetTextLoader([config](std::string_view) { return std::optional<std::string>(config); });
  Launcher::NerrinID::SetDeviceIdSource([] { return std::string("device1"); });
  engine::Application::SetScreenSize({720, 1280});
  engine::Application::SetSafeArea({0, 0, 720, 1280});

  auto* plugin = engine::GameObject::Create("Plugin");
  // LoadAds loads another scene later. Without this the managers, and the journal sources under
  // them, would go away with the current one.
  engine::DontDestroyOnLoad(plugin);
  auto* logging = engine::GameObject::Create("Logging", plugin->transform());
  auto* loggingManager = logging->AddComponent<Logging::LoggingManager>();
  // The recorder is already in place under the manager when Init runs, and the same order is used
  // for analytics below.
  engine::GameObject::Create("Journal", logging->transform())->AddComponent<JournalLogSource>();
  loggingManager->Init();
  auto* analytics = engine::GameObject::Create("Analytics", plugin->transform());
  auto* analyticsManager = analytics->AddComponent<Analytics::AnalyticsManager>();
  engine::GameObject::Create("Journal", analytics->transform())->AddComponent<JournalAnalyticsSource>();
  analyticsManager->Init();
  // Made (and its creation logged) here, not in the middle of a test's journal.
  (void)Launcher::NerrinID::Value();
  // Drops what the start-up itself has logged, so that a test begins with an empty journal.
  Journal().clear();
}

// These are process-wide settings. A loader, provider or safe area left over would reach the next
// test, and some tests do change the safe area.
AdsTest::~AdsTest() {
  engine::Services::Reset();
  Launcher::ModuleVersions::SetTextLoader(nullptr);
  Launcher::NerrinID::SetDeviceIdSource(nullptr);
  Analytics::AdSdkNames::SetProvider(nullptr);
  engine::Application::SetScreenSize({720, 1280});
  engine::Application::SetSafeArea({0, 0, 720, 1280});
}

// The settings resource is written before the scene is loaded, because the source in that scene
// reads its ids from it. An empty id in `content` is written as an empty string and switches that
// kind off.
void AdsTest::LoadAds(const AdsContent& content) {
  fx.content().Write("resources/ScriptableObjects/AppLovinSettingsAndroid.json",
                     R"({"kind": "asset", "type": "AppLovinMaxSettings", "fields": {"sdkKey": ")" + std::string(SdkKey) +
                         R"(", "bannerId": ")" + content.bannerId + R"(", "interstitialId": ")" +
                         content.interstitialId + R"(", "rewardedId": ")" + content.rewardedId +
                         R"(", "adMobAppId": "admob-app"}})");
  fx.content().Write("scenes/Ads.json",
                     R"({"kind": "scene", "objects": [{"name": "Ads", "components": [{"type": "AdsManager", "fields": {"_setup": )" +
                         content.setup +
                         R"(}}], "children": [{"name": "Applovin", "components": [{"type": "AppLovinMaxBehaviour"}]}]}]})");
  std::string error;
  // ASSERT leaves this helper only, not the test that called it, so a failed load shows up as a
  // failure here first.
  ASSERT_TRUE(fx.world().LoadSceneNow("Ads", &error)) << error;
  manager = Ads::AdsManager::Existing();
  ASSERT_NE(manager, nullptr);
  source = engine::FindObjectOfType<Ads::AppLovinMaxBehaviour>();
  ASSERT_NE(source, nullptr);
  manager->Init();
}

void AdsTest::StartAds(const AdsContent& content) {
  LoadAds(content);
  sdk.FinishInitialization();
  // A kind with an empty id has asked for no ad, so there is no load to finish for it.
  if (!content.interstitialId.empty()) sdk.FinishLoad(content.interstitialId, "inter-creative");
  if (!content.rewardedId.empty()) sdk.FinishLoad(content.rewardedId, "reward-creative");
  if (!content.bannerId.empty()) sdk.FinishLoad(content.bannerId, "banner-creative");
  // Tests count calls from here: a later Count("LoadAd") of 1 means one load after the start.
  sdk.ClearCalls();
  Journal().clear();
}

// The condition is tested before each frame, so the result is 0 if it already holds, and about
// `limit` if it does not come true. Something that happens on the twentieth frame gives about 2.
// The sum of 0.1 steps is not exact, so callers compare with a tolerance.
float AdsTest::SecondsUntil(const std::function<bool()>& done, float limit) {
  float elapsed = 0;
  while (!done() && elapsed < limit) {
    fx.Tick(1, 0.1f);
    elapsed += 0.1f;
  }
  return elapsed;
}

}  // namespace ads_test
