/*
 * Checks how AppsFlyerSource turns calls into attribution SDK operations, event parameters and log
 * lines, and how IPManager picks an address. The source tests call one method on a source made by
 * the fixture, then read the recorded calls and lines; store links and conversion data go the
 * other way, with the test playing the SDK. Expected versions differ per module, so a value taken
 * from the wrong module fails the comparison. The IPManager tests run without the fixture and have
 * to restore the network source themselves.
 */
#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Analytics/AppsFlyerSource.h>
#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Analytics/FirebaseAnalyticsSource.h>
#include <NerrinPlugin/Analytics/IPManager.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Application.h>
#include <engine/services/RecordingAnalyticsService.h>
#include <engine/services/RecordingAttributionService.h>
#include <gmock/gmock.h>

#include <functional>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using NerrinPlugin::Analytics::AnalyticsManager;
using NerrinPlugin::Analytics::AppsFlyerSource;
using NerrinPlugin::Analytics::DevicePlatform;
using NerrinPlugin::Analytics::FirebaseAnalyticsSource;
using NerrinPlugin::Analytics::IPManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AppsFlyerSourceTest : public AnalyticsTest {
 protected:
  // The base class is constructed first, so the recording services and the module configuration
  // are in place when the component is added. Init is left to each test; the event tests below
  // send without it.
  AppsFlyerSource* source = engine::GameObject::Create("Appsflyer")->AddComponent<AppsFlyerSource>();
};

TEST_F(AppsFlyerSourceTest, InitStartsTheSdkWithTheSettingsDevKeyAndThePlayerId) {
  // The settings have to be written before Init, which is where the key is expected to reach the
  // SDK.
  fx.data().Write("settings.json", R"({"appsflyer": {"devKeyAndroid": "af-secret-key"}})");
  source->SetDebug(true);
  source->SetGetConversionData(true);
  source->Init();

  // The order is part of the check: debug mode is set before the SDK is initialised, and the
  // player id before it starts.
  EXPECT_THAT(attribution.Operations(), ElementsAre("SetDebug", "Init", "SetCustomerUserId", "Start"));
  EXPECT_THAT(attribution.Last("SetDebug")->args, ElementsAre("true"));
  // The arguments are the dev key, an app id, empty here, and whether conversion data is wanted.
  EXPECT_THAT(attribution.Last("Init")->args, ElementsAre("af-secret-key", "", "true"));
  EXPECT_THAT(attribution.Last("SetCustomerUserId")->args, ElementsAre(PlayerId));
  EXPECT_THAT(lines(), ElementsAre("Message: AppsFlyer initialized, analytics version: 1.1.0"));
  // The key reaches the SDK but must not show up in any line of the world's log.
  for (const auto& line : fx.logLines()) EXPECT_EQ(line.find("af-secret-key"), std::string::npos) << line;

  // As the conversion-data receiver it writes what arrives to the SDK's debug log.
  attribution.conversionDataReceived.Raise(R"({"status":"Organic"})");
  attribution.appOpenAttributionFailed.Raise("no link");
  EXPECT_THAT(attribution.Last("DebugLog")->args, ElementsAre("onAppOpenAttributionFailure", "no link"));
  // Last only shows the second callback, so the count of two proves that the conversion data
  // raised first was written as well.
  EXPECT_EQ(attribution.Count("DebugLog"), 2u);
}

TEST_F(AppsFlyerSourceTest, WithoutConversionDataItAsksForNone) {
  source->Init();
  // No settings were written, so the key is empty, and the SDK is still initialised with it.
  EXPECT_THAT(attribution.Last("Init")->args, ElementsAre("", "", "false"));
  attribution.conversionDataReceived.Raise("{}");
  // The source must not listen when it did not ask for conversion data, so the raised event leaves
  // no debug line.
  EXPECT_EQ(attribution.Count("DebugLog"), 0u);
}

// One row of the table: the call to make, then the exact log line, event name and ordered
// parameters it must produce.
struct EventCase {
  const char* name;
  std::function<void(AppsFlyerSource&)> call;
  const char* line;
  const char* event;
  std::vector<std::string> params;
};

// Each row exercises one call. The failed ad rows log at Error severity while RecordErrorEvent
// logs a plain Message. Caller parameters come before the module version, as in score=12,
// world=w1, analyticsModuleVersion=1.1.0; without them the version comes first.
TEST_F(AppsFlyerSourceTest, EveryOperationSendsItsEventWithItsParametersAndLogsItsLine) {
  // The table's lambdas capture this map by reference, so it has to outlive the loop. Two rows
  // share it, and a change made by the first would show in the second.
  const CustomParams level = Custom({{"score", "12"}, {"world", "w1"}});
  const std::vector<EventCase> cases = {
      {"purchase", [](AppsFlyerSource& s) { s.RecordPurchase("USD", 299, "gems", "pack1", "shop"); },
       "Message: AppsFlyer purchase event, currency: USD, amount: 299, itemType: gems, itemId: pack1, cartType: shop",
       "purchase",
       {"analyticsModuleVersion=1.1.0", "inAppModuleVersion=4.0.3", "currency=USD", "amount=299", "itemType=gems",
        "itemId=pack1", "cartType=shop"}},
      {"banner clicked", [](AppsFlyerSource& s) { s.RecordBannerEvent(true, "menu"); },
       "Message: AppsFlyer banner clicked event, placement: menu", "bannerClicked",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=BannerSdk", "placement=menu"}},
      {"banner failed", [](AppsFlyerSource& s) { s.RecordBannerEvent(false, "menu"); },
       "Error: AppsFlyer banner failed to load event, placement: menu", "bannerFailed",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=BannerSdk", "placement=menu"}},
      {"interstitial shown", [](AppsFlyerSource& s) { s.RecordInterstitialAdEvent(true, "level"); },
       "Message: AppsFlyer interstitial ad shown event, placement: level", "interstitialAdShown",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=InterstitialSdk", "placement=level"}},
      {"interstitial failed", [](AppsFlyerSource& s) { s.RecordInterstitialAdEvent(false, "level"); },
       "Error: AppsFlyer interstitial ad failed to load event, placement: level", "interstitialAdFailed",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=InterstitialSdk", "placement=level"}},
      {"rewarded awarded", [](AppsFlyerSource& s) { s.RecordRewardedVideoEvent(true, "revive"); },
       "Message: AppsFlyer rewarded video awarded event, placement: revive", "rewardedVideoCompleted",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=RewardedSdk", "placement=revive"}},
      {"rewarded failed", [](AppsFlyerSource& s) { s.RecordRewardedVideoEvent(false, "revive"); },
       "Error: AppsFlyer rewarded video failed to load event, placement: revive", "rewardedVideoFailed",
       {"analyticsModuleVersion=1.1.0", "asdModuleVersion=3.0.2", "sdkName=RewardedSdk", "placement=revive"}},
      {"resource", [](AppsFlyerSource& s) { s.RecordResourceEvent("coins", 2.5f, "reward", "chest"); },
       "Message: AppsFlyer resource event, currency: coins, amount: 2.5, itemType: reward, itemId: chest",
       "resourceChange",
       {"analyticsModuleVersion=1.1.0", "currency=coins", "amount=2.5", "itemType=reward", "itemId=chest"}},
      {"progression without parameters", [](AppsFlyerSource& s) { s.RecordProgressionEvent("Level5", nullptr); },
       "Message: AppsFlyer progression event, progression: Level5", "Level5Reached",
       {"analyticsModuleVersion=1.1.0"}},
      {"progression with parameters", [&](AppsFlyerSource& s) { s.RecordProgressionEvent("Level5", &level); },
       "Message: AppsFlyer progression event, progression: Level5, score: 12, world: w1", "Level5Reached",
       {"score=12", "world=w1", "analyticsModuleVersion=1.1.0"}},
      {"error", [](AppsFlyerSource& s) { s.RecordErrorEvent("no video"); },
       "Message: AppsFlyer error event, message: no video", "error",
       {"analyticsModuleVersion=1.1.0", "message=no video"}},
      {"design", [&](AppsFlyerSource& s) { s.RecordDesignEvent("tapShop", &level); },
       "Message: AppsFlyer design event, eventId: tapShop, score: 12, world: w1", "tapShop",
       {"score=12", "world=w1", "analyticsModuleVersion=1.1.0"}},
  };
  for (const auto& c : cases) {
    // Calls and lines are cleared for each row, so the checks below see the work of one call only.
    attribution.ClearCalls();
    ClearLines();
    c.call(*source);
    EXPECT_THAT(lines(), ElementsAre(c.line)) << c.name;
    // A missing or extra operation stops the test here, before Last is dereferenced for an event
    // that was never sent.
    ASSERT_THAT(attribution.Operations(), ElementsAre("SendEvent")) << c.name;
    EXPECT_THAT(attribution.Last("SendEvent")->args, ElementsAre(c.event)) << c.name;
    // The vectors are compared element by element, so a parameter in the wrong position fails just
    // like a wrong value.
    EXPECT_EQ(Show(attribution.Last("SendEvent")->params), c.params) << c.name;
  }
}

TEST_F(AppsFlyerSourceTest, TheModuleVersionReplacesACallersValueInPlaceAndTheCallersMapStaysAsItWas) {
  const CustomParams params = Custom({{"analyticsModuleVersion", "old"}, {"world", "w1"}});
  source->RecordDesignEvent("tap", &params);
  // The version keeps the first position that the caller's key had. Removing and appending it
  // would give world=w1 first.
  EXPECT_THAT(Show(attribution.Last("SendEvent")->params), ElementsAre("analyticsModuleVersion=1.1.0", "world=w1"));
  // The replacement has to happen in a copy, because the caller still owns this map and may pass
  // it on.
  EXPECT_EQ(*params.Find("analyticsModuleVersion"), "old");
}

TEST_F(AppsFlyerSourceTest, AnotherServiceAfterItInTheFanOutSeesOnlyTheCallersParameters) {
  auto* module = engine::GameObject::Create("Analytics");
  module->AddComponent<AnalyticsManager>();
  // The source is moved under the manager's object before the Firebase object is created there, so
  // it is the earlier child of the two.
  source->transform()->SetParent(module->transform());
  engine::GameObject::Create("Firebase", module->transform())->AddComponent<FirebaseAnalyticsSource>();
  AnalyticsManager::Instance()->Init();
  // The Firebase source sends nothing until its dependency check has succeeded, so the check is
  // answered before the event is recorded.
  firebase.FinishDependencyCheck(true);

  const CustomParams params = Custom({{"value", "1.5"}});
  AnalyticsManager::Instance()->RecordDesignEvent("tap", &params);
  // The caller's value comes first, followed by Firebase's own version 1.2.0; nothing carries
  // AppsFlyer's 1.1.0.
  EXPECT_THAT(Show(firebase.Last("LogEvent")->params), ElementsAre("value=1.5", "analyticsModuleVersion=1.2.0"));
}

TEST_F(AppsFlyerSourceTest, ResourceAmountsAreTheShortestExactTextWithoutExponent) {
  // The text must be the shortest that reads back as the same float. Widened to double, 0.1f would
  // print as 0.10000000149..., yet "0.1" is expected. Large and small values stay in plain digits,
  // and negative zero loses its sign.
  const std::vector<std::pair<float, const char*>> cases = {
      {2.5f, "2.5"}, {0.1f, "0.1"}, {-3.0f, "-3"}, {1e7f, "10000000"}, {0.000125f, "0.000125"}, {-0.0f, "0"}};
  for (const auto& [amount, text] : cases) {
    source->RecordResourceEvent("coins", amount, "t", "i");
    // Index 2 is the amount, after analyticsModuleVersion and currency.
    EXPECT_EQ(engine::ParamToString(attribution.Last("SendEvent")->params[2].second), text) << text;
  }
}

// The thirteen parameters in the order they are sent. Values that differ between machines are read
// from Application at run time, while the address is the one the fixture's network source
// supplies.
std::vector<std::string> CrossPromoParams() {
  using engine::Application;
  return {"analyticsModuleVersion=1.1.0",
          "xPromoModuleVersion=2.0.1",
          "af_siteid=" + Application::identifier(),
          "af_ad_id=cr42",
          "gamer_id=" + Application::deviceUniqueIdentifier(),
          "af_model=" + Application::deviceModel(),
          "af_channel=nerrin_xpromo",
          "af_os=LinuxPlayer",
          "advanced_privacy=true",
          "af_click_lookback=7d",
          "af_lang=English",
          "af_ip=10.0.0.7",
          "af_ad_orientation=Portrait"};
}

TEST_F(AppsFlyerSourceTest, CrossPromotionImpressionsCarryTheDeviceParametersUnderTheCompanyCampaign) {
  // The language is read once per process; machines that run the tests are set to English or none.
  if (engine::Application::systemLanguage() != "en") GTEST_SKIP() << "not an English system";

  source->RecordCrossPromoImpression("com.nerrin.other", "cr42");
  EXPECT_THAT(lines(), ElementsAre("Message: AppsFlyer cross promo impression, appId: com.nerrin.other, creativeId: cr42"));
  const auto* call = attribution.Last("RecordCrossPromoteImpression");
  ASSERT_NE(call, nullptr);
  // The second argument is the campaign, the same for each promoted app; the creative id travels
  // in af_ad_id instead.
  EXPECT_THAT(call->args, ElementsAre("com.nerrin.other", "Nerrin"));
  EXPECT_EQ(Show(call->params), CrossPromoParams());

  engine::Params handed;
  // The result is copied out of the callback and checked on the next line, so the callback has to
  // run before GetUserParameters returns.
  source->GetUserParameters("cr42", [&](const engine::Params& p) { handed = p; });
  EXPECT_EQ(Show(handed), CrossPromoParams());
}

TEST_F(AppsFlyerSourceTest, AttributionOpensTheStoreLinkTheSdkHandsBack) {
  std::vector<std::string> opened;
  // The opener writes to a local of this test by reference. The fixture's destructor removes it,
  // so it cannot be called later with that local gone.
  DevicePlatform::SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
  source->AttributeAndOpenStore("com.nerrin.other", "cr42");
  EXPECT_THAT(lines(), ElementsAre("Message: AppsFlyer cross promo attribution, appId: com.nerrin.other, creativeId: cr42"));
  const auto* call = attribution.Last("AttributeAndGenerateStoreLink");
  ASSERT_NE(call, nullptr);
  EXPECT_THAT(call->args, ElementsAre("com.nerrin.other", "Nerrin"));
  // Only the number is compared, thirteen as in CrossPromoParams, so this test does not need an
  // English system.
  EXPECT_EQ(call->params.size(), 13u);
  // Asking for the link must not open anything yet; the store opens once the SDK has answered.
  EXPECT_THAT(opened, IsEmpty());

  ASSERT_TRUE(attribution.DeliverStoreLink("market://details?id=com.nerrin.other"));
  EXPECT_THAT(opened, ElementsAre("market://details?id=com.nerrin.other"));
}

// An expected empty string means that no address matched, while nullopt means that the family is
// not supported.
struct IPCase {
  const char* name;
  IPManager::Network network;
  IPManager::ADDRESSFAM family;
  std::optional<std::string> expected;
};

TEST(IPManagerTest, TheLastAddressOfTheFamilyOverAllInterfacesWins) {
  using F = IPManager::ADDRESSFAM;
  const std::vector<IPCase> cases = {
      {"two IPv4 interfaces", {true, {{{F::IPv4, "127.0.0.1"}}, {{F::IPv6, "fe80::1"}, {F::IPv4, "192.168.1.5"}}}},
       F::IPv4, "192.168.1.5"},
      {"IPv6 among IPv4", {true, {{{F::IPv6, "::1"}}, {{F::IPv6, "fe80::2"}, {F::IPv4, "10.0.0.1"}}}}, F::IPv6,
       "fe80::2"},
      {"no address of the family", {true, {{{F::IPv6, "::1"}}}}, F::IPv4, ""},
      {"no interfaces", {true, {}}, F::IPv4, ""},
      {"IPv6 unsupported", {false, {{{F::IPv6, "::1"}}}}, F::IPv6, std::nullopt},
  };
  for (const auto& c : cases) {
    // The lambda refers to the loop's current row, so it is valid only within this iteration and
    // is replaced in the next.
    IPManager::SetNetworkSource([&] { return c.network; });
    EXPECT_EQ(IPManager::GetIP(c.family), c.expected) << c.name;
  }
  // There is no fixture here to clear the source, and the last lambda refers to a row that no
  // longer exists.
  IPManager::SetNetworkSource(nullptr);
}

// This reads the real machine, so it fixes no address or count. A machine without interfaces skips
// the loop, but an interface that is listed must have at least one address, each with text.
TEST(IPManagerTest, TheSystemsInterfacesAreReadableAndGroupedByInterface) {
  IPManager::Network network = IPManager::SystemNetwork();
  for (const auto& iface : network.interfaces) {
    EXPECT_FALSE(iface.empty());
    for (const auto& address : iface) EXPECT_FALSE(address.text.empty());
  }
  // A value is required even on a machine without an IPv4 address, where it would be the empty
  // string, as in the "no interfaces" row above.
  EXPECT_TRUE(IPManager::GetIP(IPManager::ADDRESSFAM::IPv4).has_value());
}

}  // namespace
}  // namespace analytics_test
