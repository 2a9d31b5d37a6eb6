/*
 * Drives a GameAnalyticsSource against a recording telemetry SDK and checks the SDK calls and log
 * lines that come out. The platform override and the tracking requester decide which way Init
 * goes: straight to the SDK, or by way of an answer callback. The event tests turn one recorded
 * call into text with OnlyCall and compare it with a table row, so a row shows the whole effect of
 * an operation. The last test needs no source and checks GameAnalyticsSetup on plain settings.
 */
#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Analytics/GameAnalyticsSetup.h>
#include <NerrinPlugin/Analytics/GameAnalyticsSource.h>
#include <engine/core/GameObject.h>
#include <engine/services/RecordingGameTelemetry.h>
#include <engine/services/Settings.h>
#include <gmock/gmock.h>

#include <functional>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using NerrinPlugin::Analytics::DevicePlatform;
using NerrinPlugin::Analytics::GameAnalyticsSetup;
using NerrinPlugin::Analytics::GameAnalyticsSource;
using NerrinPlugin::Analytics::TrackingAuthorizationStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameAnalyticsSourceTest : public AnalyticsTest {
 protected:
  // Runs after the AnalyticsTest constructor, so whatever the base sets up already exists when the
  // component is added. A new fixture is built for each test, so no test sees another's source.
  // The pointer is only borrowed and the fixture does not delete it.
  GameAnalyticsSource* source = engine::GameObject::Create("Gameanalytics")->AddComponent<GameAnalyticsSource>();

  /// The one telemetry call of `call`, as "Operation(arg,arg...)".
  std::string OnlyCall(const std::function<void()>& call) {
    // The table tests reuse one source and one recorder, so without this the calls of earlier rows
    // would be counted too.
    telemetry.ClearCalls();
    call();
    // A wrong count comes back as text, such as "calls: 0", so the caller's comparison fails and
    // shows the number. It also keeps the index below from reading an empty list.
    if (telemetry.calls().size() != 1) return "calls: " + std::to_string(telemetry.calls().size());
    const auto& c = telemetry.calls()[0];
    std::string text = c.operation + "(";
    // The comma goes before each argument except the first: AddDesignEvent with tap and 7 becomes
    // "AddDesignEvent(tap,7)", and a call with no arguments ends in "()".
    for (size_t i = 0; i < c.args.size(); ++i) text += (i ? "," : "") + c.args[i];
    return text + ")";
  }
};

// Compared as a whole, version included. RepositoryContentTest builds the same base fixture with
// other arguments and expects 1.4.1 there.
constexpr const char* InitLine = "Message: GameAnalytics initialized, analytics version: 1.3.0";

TEST_F(GameAnalyticsSourceTest, OffTheIPhoneInitSetsThePlayerIdThenStartsTheSdkAtOnce) {
  DevicePlatform::SetOverride(engine::RuntimePlatform::Android);
  bool asked = false;
  // This requester never answers. If Init waited for an answer here, Initialize would be missing
  // from the list below. The lambda refers to a local, so it must not be called after the test
  // body ends.
  DevicePlatform::SetTrackingRequester([&](DevicePlatform::TrackingAnswer) { asked = true; });
  source->Init();
  // ElementsAre checks order and length, so the player id must be set before Initialize and an
  // extra call fails the test.
  EXPECT_THAT(telemetry.Operations(), ElementsAre("SetCustomUserId", "Initialize"));
  EXPECT_THAT(telemetry.Last("SetCustomUserId")->args, ElementsAre(PlayerId));
  EXPECT_THAT(lines(), ElementsAre(InitLine));
  EXPECT_FALSE(asked);
}

TEST_F(GameAnalyticsSourceTest, OnTheIPhoneTheSdkStartsOnlyOnceThePlayerHasAnsweredTheTrackingPrompt) {
  DevicePlatform::SetOverride(engine::RuntimePlatform::IPhonePlayer);
  // The refusals are in the list on purpose: the SDK starts after every one of these answers, so
  // the answer only decides when it starts, not whether.
  for (auto answer : {TrackingAuthorizationStatus::NotDetermined, TrackingAuthorizationStatus::Restricted,
                      TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized}) {
    // Init runs four times on the same source, so both recordings start empty in each round.
    telemetry.ClearCalls();
    ClearLines();
    DevicePlatform::TrackingAnswer pending;
    // Storing the callback instead of calling it holds the prompt open, so the state between
    // question and answer can be checked.
    DevicePlatform::SetTrackingRequester([&](DevicePlatform::TrackingAnswer a) { pending = std::move(a); });
    source->Init();
    EXPECT_THAT(telemetry.Operations(), ElementsAre("SetCustomUserId")) << static_cast<int>(answer);
    EXPECT_THAT(lines(), IsEmpty());
    // Ends the test if Init never asked, because the next line would then call an empty callback.
    ASSERT_TRUE(pending);
    pending(answer);
    // The recording is not cleared after Init, so this also shows that the answer does not set the
    // player id a second time.
    EXPECT_THAT(telemetry.Operations(), ElementsAre("SetCustomUserId", "Initialize")) << static_cast<int>(answer);
    EXPECT_THAT(lines(), ElementsAre(InitLine));
  }
}

// One operation with both of its visible effects. The name only labels a failure.
struct EventCase {
  const char* name;
  std::function<void(GameAnalyticsSource&)> call;
  const char* line;
  const char* sdkCall;
};

TEST_F(GameAnalyticsSourceTest, EveryOperationMakesItsTypedSdkCallAndLogsItsLine) {
  // Two parameters show the difference between the outputs: the log line lists both, while the SDK
  // call carries only eventValue. One row's lambda refers to this object, so it has to outlive the
  // table.
  const CustomParams custom = Custom({{"eventValue", "7"}, {"score", "12"}});
  // For resources the sign picks the flow: 2.5 becomes Source with 2.5, -3 becomes Sink with 3,
  // and 0 becomes Undefined. The log line keeps the signed amount. Failed ads are logged as
  // errors, while RecordErrorEvent itself logs an ordinary message.
  const std::vector<EventCase> cases = {
      {"purchase", [](GameAnalyticsSource& s) { s.RecordPurchase("USD", 299, "gems", "pack1", "shop"); },
       "Message: GameAnalytics purchase event, currency: USD, amount: 299, itemType: gems, itemId: pack1, cartType: shop",
       "AddBusinessEvent(USD,299,gems,pack1,shop)"},
      {"banner clicked", [](GameAnalyticsSource& s) { s.RecordBannerEvent(true, "menu"); },
       "Message: GameAnalytics banner clicked event, placement: menu", "AddAdEvent(Clicked,Banner,BannerSdk,menu)"},
      {"banner failed", [](GameAnalyticsSource& s) { s.RecordBannerEvent(false, "menu"); },
       "Error: GameAnalytics banner failed to load event, placement: menu",
       "AddAdEvent(FailedShow,Banner,BannerSdk,menu)"},
      {"interstitial shown", [](GameAnalyticsSource& s) { s.RecordInterstitialAdEvent(true, "lvl"); },
       "Message: GameAnalytics interstitial ad shown event, placement: lvl",
       "AddAdEvent(Show,Interstitial,InterstitialSdk,lvl)"},
      {"interstitial failed", [](GameAnalyticsSource& s) { s.RecordInterstitialAdEvent(false, "lvl"); },
       "Error: GameAnalytics interstitial ad failed to load event, placement: lvl",
       "AddAdEvent(FailedShow,Interstitial,InterstitialSdk,lvl)"},
      {"rewarded awarded", [](GameAnalyticsSource& s) { s.RecordRewardedVideoEvent(true, "revive"); },
       "Message: GameAnalytics rewarded video awarded event, placement: revive",
       "AddAdEvent(RewardReceived,RewardedVideo,RewardedSdk,revive)"},
      {"rewarded failed", [](GameAnalyticsSource& s) { s.RecordRewardedVideoEvent(false, "revive"); },
       "Error: GameAnalytics rewarded video failed to load event, placement: revive",
       "AddAdEvent(FailedShow,RewardedVideo,RewardedSdk,revive)"},
      {"resource gained", [](GameAnalyticsSource& s) { s.RecordResourceEvent("coins", 2.5f, "reward", "chest"); },
       "Message: GameAnalytics resource event, currency: coins, amount: 2.5, itemType: reward, itemId: chest",
       "AddResourceEvent(Source,coins,2.5,reward,chest)"},
      {"resource spent", [](GameAnalyticsSource& s) { s.RecordResourceEvent("coins", -3, "shop", "hat"); },
       "Message: GameAnalytics resource event, currency: coins, amount: -3, itemType: shop, itemId: hat",
       "AddResourceEvent(Sink,coins,3,shop,hat)"},
      {"resource unchanged", [](GameAnalyticsSource& s) { s.RecordResourceEvent("coins", 0, "shop", "hat"); },
       "Message: GameAnalytics resource event, currency: coins, amount: 0, itemType: shop, itemId: hat",
       "AddResourceEvent(Undefined,coins,0,shop,hat)"},
      {"error", [](GameAnalyticsSource& s) { s.RecordErrorEvent("no video"); },
       "Message: GameAnalytics error event, message: no video", "AddErrorEvent(Error,no video)"},
      {"design with a value", [&](GameAnalyticsSource& s) { s.RecordDesignEvent("tap", &custom); },
       "Message: GameAnalytics design event, eventId: tap, eventValue: 7, score: 12", "AddDesignEvent(tap,7)"},
      {"design without parameters", [](GameAnalyticsSource& s) { s.RecordDesignEvent("tap", nullptr); },
       "Message: GameAnalytics design event, eventId: tap", "AddDesignEvent(tap)"},
  };
  for (const auto& c : cases) {
    // OnlyCall clears the telemetry calls but not the log lines, so those are cleared here.
    ClearLines();
    EXPECT_EQ(OnlyCall([&] { c.call(*source); }), c.sdkCall) << c.name;
    EXPECT_THAT(lines(), ElementsAre(c.line)) << c.name;
  }
}

TEST_F(GameAnalyticsSourceTest, CrossPromotionIsOnlyWarnedAbout) {
  source->RecordCrossPromoImpression("com.x", "cr1");
  source->AttributeAndOpenStore("com.x", "cr1");
  EXPECT_THAT(telemetry.calls(), IsEmpty());
  EXPECT_THAT(lines(), ElementsAre("Warning: GameAnalytics doesn't implement cross promo impression",
                                   "Warning: GameAnalytics doesn't implement cross promo attribution"));
}

// The pairs stay in the order written, which lets a row put progression03 ahead of progression02.
struct ParamsCase {
  std::vector<std::pair<std::string, std::string>> params;
  const char* sdkCall;
};

TEST_F(GameAnalyticsSourceTest, ProgressionLevelsAndScoreComeFromTheCustomParameters) {
  // The third level counts only when the second is present: progression03 alone gives just L1, and
  // with a score it gives L1,12. The score comes last whatever the order of the parameters.
  const std::vector<ParamsCase> cases = {
      {{}, "AddProgressionEvent(Complete,L1)"},
      {{{"progression03", "c"}}, "AddProgressionEvent(Complete,L1)"},
      {{{"progression02", "world1"}}, "AddProgressionEvent(Complete,L1,world1)"},
      {{{"progression02", "world1"}, {"progression03", "c"}}, "AddProgressionEvent(Complete,L1,world1,c)"},
      {{{"score", "12"}}, "AddProgressionEvent(Complete,L1,12)"},
      {{{"score", "12"}, {"progression03", "c"}}, "AddProgressionEvent(Complete,L1,12)"},
      {{{"score", "12"}, {"progression02", "world1"}}, "AddProgressionEvent(Complete,L1,world1,12)"},
      {{{"progression03", "c"}, {"progression02", "world1"}, {"score", "12"}},
       "AddProgressionEvent(Complete,L1,world1,c,12)"},
      // Empty text counts as absent.
      {{{"score", ""}, {"progression02", ""}, {"progression03", "c"}}, "AddProgressionEvent(Complete,L1)"},
  };
  for (const auto& c : cases) {
    CustomParams params = Custom(c.params);
    EXPECT_EQ(OnlyCall([&] { source->RecordProgressionEvent("L1", &params); }), c.sdkCall) << c.sdkCall;
  }
  // A null parameter pointer gives the same call as an empty parameter list.
  EXPECT_EQ(OnlyCall([&] { source->RecordProgressionEvent("L1", nullptr); }), "AddProgressionEvent(Complete,L1)");
}

TEST_F(GameAnalyticsSourceTest, ADesignValueIsTakenFromEventValueOnlyAndOnlyWhenItIsAnInteger) {
  const std::vector<ParamsCase> cases = {
      {{{"value", "1.5"}}, "AddDesignEvent(tap)"},
      {{{"eventValue", ""}}, "AddDesignEvent(tap)"},
      {{{"eventValue", "-4"}}, "AddDesignEvent(tap,-4)"},
      {{{"eventValue", "1.5"}}, "AddDesignEvent(tap)"},
  };
  for (const auto& c : cases) {
    CustomParams params = Custom(c.params);
    // The label reads the first parameter, so each row of this table needs at least one.
    EXPECT_EQ(OnlyCall([&] { source->RecordDesignEvent("tap", &params); }), c.sdkCall) << c.params[0].second;
  }
  // A bad number costs the event its value, not the event itself, and says so.
  EXPECT_EQ(lines().back(), "Warning: GameAnalytics design event value is not a decimal integer: 1.5; sent without it");
  // A score that is not a number is dropped like an absent one, and the progression event is still
  // sent.
  CustomParams badScore = Custom({{"score", "x"}});
  EXPECT_EQ(OnlyCall([&] { source->RecordProgressionEvent("L1", &badScore); }), "AddProgressionEvent(Complete,L1)");
}

TEST(GameAnalyticsSetupTest, CorrectOnlyWithACompleteAndroidEntry) {
  engine::Settings settings;
  EXPECT_FALSE(GameAnalyticsSetup::FromSettings(settings).IsCorrectSetup());
  // The same short text goes into all five settings, so the check passes on filled fields and asks
  // for no particular form.
  for (const char* key : {GameAnalyticsSetup::GameKeySetting, GameAnalyticsSetup::SecretKeySetting,
                          GameAnalyticsSetup::OrganizationSetting, GameAnalyticsSetup::StudioSetting,
                          GameAnalyticsSetup::GameSetting})
    settings.Set(key, "x");
  GameAnalyticsSetup setup = GameAnalyticsSetup::FromSettings(settings);
  EXPECT_TRUE(setup.IsCorrectSetup());
  EXPECT_FALSE(setup.TextOnly());
  EXPECT_EQ(setup.organizationName, "x");

  // From here a setup that passed is broken in one place at a time.
  setup.settings.platforms[0].build.clear();
  EXPECT_FALSE(setup.IsCorrectSetup());
  // The build is put back first, so the next failure can come only from the platform. An iPhone
  // entry does not stand in for the Android one.
  setup.settings.platforms[0].build = "1";
  setup.settings.platforms[0].platform = engine::RuntimePlatform::IPhonePlayer;
  EXPECT_FALSE(setup.IsCorrectSetup());
}

}  // namespace
}  // namespace analytics_test
