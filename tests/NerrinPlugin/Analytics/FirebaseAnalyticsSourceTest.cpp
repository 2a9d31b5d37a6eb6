/*
 * Checks that FirebaseAnalyticsSource stays silent until its dependency check has succeeded, and
 * what it sends and logs from then on. Init only asks for the check; the test answers it through
 * FinishDependencyCheck, so it decides when, and whether, the source becomes ready. Tests that
 * look at events therefore call Init, answer with true and then record. Results are read from the
 * recording service and from the lines kept by the fixture.
 */
#include <NerrinPlugin/Analytics/FirebaseAnalyticsSource.h>
#include <engine/core/GameObject.h>
#include <engine/services/RecordingAnalyticsService.h>
#include <gmock/gmock.h>

#include <functional>
#include <variant>

#include "AnalyticsTestKit.h"

namespace analytics_test {
namespace {

using NerrinPlugin::Analytics::FirebaseAnalyticsSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FirebaseAnalyticsSourceTest : public AnalyticsTest {
 protected:
  // Created after the base fixture, so the source finds the recording service already installed.
  // It starts uninitialised, and each test runs the steps it needs.
  FirebaseAnalyticsSource* source = engine::GameObject::Create("Firebase")->AddComponent<FirebaseAnalyticsSource>();
};

TEST_F(FirebaseAnalyticsSourceTest, EventsBeforeTheDependencyCheckSucceedsAreNeitherSentNorLogged) {
  source->Init();
  // A second Init while the first check is still pending must not start another, hence the count
  // of one below.
  source->Init();
  EXPECT_EQ(firebase.Count("CheckDependencies"), 1u);
  // Events recorded early are dropped, not queued: after the check succeeds the count of LogEvent
  // is one, for "late" alone.
  source->RecordErrorEvent("early");
  source->RecordBannerEvent(false, "menu");
  EXPECT_FALSE(source->Initialized());
  EXPECT_EQ(firebase.Count("LogEvent"), 0u);
  EXPECT_THAT(lines(), IsEmpty());

  // Being ready, the log line and the user id all follow from this answer, not from Init.
  ASSERT_TRUE(firebase.FinishDependencyCheck(true));
  EXPECT_TRUE(source->Initialized());
  EXPECT_THAT(lines(), ElementsAre("Message: Firebase Analytics initialized, analytics version: 1.2.0"));
  EXPECT_THAT(firebase.Last("SetUserId")->args, ElementsAre(PlayerId));
  source->RecordErrorEvent("late");
  EXPECT_EQ(firebase.Count("LogEvent"), 1u);
}

TEST_F(FirebaseAnalyticsSourceTest, AFailedDependencyCheckLogsOnceAndLeavesTheSourceSilent) {
  source->Init();
  firebase.FinishDependencyCheck(false);
  // Calling Init again after a failure neither repeats the check nor logs a second line.
  source->Init();
  source->RecordErrorEvent("x");
  source->RecordPurchase("USD", 1, "a", "b", "c");
  EXPECT_THAT(lines(), ElementsAre("Error: Firebase Analytics failed to initialize , analytics version: 1.2.0"));
  // The user id is not set and neither event is sent, so the check is the only operation.
  EXPECT_THAT(firebase.Operations(), ElementsAre("CheckDependencies"));
}

TEST_F(FirebaseAnalyticsSourceTest, AnAnswerArrivingAfterTheSourceIsGoneIsIgnored) {
  source->Init();
  // The source is destroyed while its check is still pending, so the answer arrives for an object
  // that no longer exists.
  engine::DestroyImmediate(source->gameObject());
  // True shows that a pending check was there to be answered. The callback must notice that the
  // source is gone and touch nothing, so no line is logged.
  EXPECT_TRUE(firebase.FinishDependencyCheck(true));
  EXPECT_THAT(lines(), IsEmpty());
}

// One row of the table: the call, its exact log line, the event name and the parameters in the
// order they are sent.
struct EventCase {
  const char* name;
  std::function<void(FirebaseAnalyticsSource&)> call;
  const char* line;
  const char* event;
  std::vector<std::string> params;
};

// Cross-promotion calls become ordinary events here, view_promotion and select_promotion.
// Progression uses the fixed event level_start and puts the name in progression01, whereas a
// design event uses its id as the event name. Failed ads log at Error severity; RecordErrorEvent
// logs a plain Message.
TEST_F(FirebaseAnalyticsSourceTest, EveryOperationLogsItsEventWithItsParametersAndLogsItsLine) {
  source->Init();
  // Without a successful answer each row would find no line and no event.
  firebase.FinishDependencyCheck(true);
  // Captured by reference in the table, so it must live until the loop ends. It is passed to both
  // a progression and a design row.
  const CustomParams custom = Custom({{"score", "12"}, {"value", "1.5"}});
  const std::vector<EventCase> cases = {
      {"impression", [](FirebaseAnalyticsSource& s) { s.RecordCrossPromoImpression("com.x", "cr1"); },
       "Message: Firebase Analytics cross promo impression, appId: com.x, creativeId: cr1", "view_promotion",
       {"analyticsModuleVersion=1.2.0", "xPromoModuleVersion=2.0.1", "appId=com.x", "creativeId=cr1"}},
      {"attribution", [](FirebaseAnalyticsSource& s) { s.AttributeAndOpenStore("com.x", "cr1"); },
       "Message: Firebase Analytics cross promo attribution, appId: com.x, creativeId: cr1", "select_promotion",
       {"analyticsModuleVersion=1.2.0", "xPromoModuleVersion=2.0.1", "appId=com.x", "creativeId=cr1"}},
      {"purchase", [](FirebaseAnalyticsSource& s) { s.RecordPurchase("USD", 299, "gems", "pack1", "shop"); },
       "Message: Firebase Analytics purchase event, currency: USD, amount: 299, itemType: gems, itemId: pack1, "
       "cartType: shop",
       "purchase",
       {"analyticsModuleVersion=1.2.0", "inAppModuleVersion=4.0.3", "currency=USD", "amount=299", "itemType=gems",
        "itemId=pack1", "cartType=shop"}},
      {"banner clicked", [](FirebaseAnalyticsSource& s) { s.RecordBannerEvent(true, "menu"); },
       "Message: Firebase Analytics banner clicked event, placement: menu", "BannerClicked",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=BannerSdk", "placement=menu"}},
      {"banner failed", [](FirebaseAnalyticsSource& s) { s.RecordBannerEvent(false, "menu"); },
       "Error: Firebase Analytics banner failed to load event, placement: menu", "BannerFailed",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=BannerSdk", "placement=menu"}},
      {"interstitial shown", [](FirebaseAnalyticsSource& s) { s.RecordInterstitialAdEvent(true, "lvl"); },
       "Message: Firebase Analytics interstitial ad shown event, placement: lvl", "InterstitialAdShown",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=InterstitialSdk", "placement=lvl"}},
      {"interstitial failed", [](FirebaseAnalyticsSource& s) { s.RecordInterstitialAdEvent(false, "lvl"); },
       "Error: Firebase Analytics interstitial ad failed to load event, placement: lvl", "InterstitialAdFailed",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=InterstitialSdk", "placement=lvl"}},
      {"rewarded awarded", [](FirebaseAnalyticsSource& s) { s.RecordRewardedVideoEvent(true, "revive"); },
       "Message: Firebase Analytics rewarded video awarded event, placement: revive", "RewardedVideoCompleted",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=RewardedSdk", "placement=revive"}},
      {"rewarded failed", [](FirebaseAnalyticsSource& s) { s.RecordRewardedVideoEvent(false, "revive"); },
       "Error: Firebase Analytics rewarded video failed to load event, placement: revive", "RewardedVideoFailed",
       {"analyticsModuleVersion=1.2.0", "asdModuleVersion=3.0.2", "sdkName=RewardedSdk", "placement=revive"}},
      {"resource", [](FirebaseAnalyticsSource& s) { s.RecordResourceEvent("coins", -2.5f, "spend", "hat"); },
       "Message: Firebase Analytics resource event, currency: coins, amount: -2.5, itemType: spend, itemId: hat",
       "ResourceChanged",
       {"analyticsModuleVersion=1.2.0", "currency=coins", "amount=-2.5", "itemType=spend", "itemId=hat"}},
      {"progression without parameters", [](FirebaseAnalyticsSource& s) { s.RecordProgressionEvent("Level5", nullptr); },
       "Message: Firebase Analytics progression event, progression: Level5", "level_start",
       {"analyticsModuleVersion=1.2.0", "progression01=Level5"}},
      {"progression with parameters", [&](FirebaseAnalyticsSource& s) { s.RecordProgressionEvent("Level5", &custom); },
       "Message: Firebase Analytics progression event, progression: Level5, score: 12, value: 1.5", "level_start",
       {"score=12", "value=1.5", "progression01=Level5", "analyticsModuleVersion=1.2.0"}},
      {"error", [](FirebaseAnalyticsSource& s) { s.RecordErrorEvent("no video"); },
       "Message: Firebase Analytics error event, message: no video", "Error",
       {"analyticsModuleVersion=1.2.0", "message=no video"}},
      {"design without parameters", [](FirebaseAnalyticsSource& s) { s.RecordDesignEvent("tap", nullptr); },
       "Message: Firebase Analytics design event, eventId: tap", "tap", {"analyticsModuleVersion=1.2.0"}},
      {"design with parameters", [&](FirebaseAnalyticsSource& s) { s.RecordDesignEvent("tap", &custom); },
       "Message: Firebase Analytics design event, eventId: tap, score: 12, value: 1.5", "tap",
       {"score=12", "value=1.5", "analyticsModuleVersion=1.2.0"}},
  };
  for (const auto& c : cases) {
    // Also drops the calls made during initialisation, so the first row starts with an empty
    // record too.
    firebase.ClearCalls();
    ClearLines();
    c.call(*source);
    EXPECT_THAT(lines(), ElementsAre(c.line)) << c.name;
    // Exactly one operation is required before Last is dereferenced, so a row that sent nothing
    // stops here.
    ASSERT_THAT(firebase.Operations(), ElementsAre("LogEvent")) << c.name;
    EXPECT_THAT(firebase.Last("LogEvent")->args, ElementsAre(c.event)) << c.name;
    // Order counts. A progression with parameters gives score, value, progression01 and then the
    // version, while one without them gives the version first and then progression01.
    EXPECT_EQ(Show(firebase.Last("LogEvent")->params), c.params) << c.name;
  }
  // The source adds its own keys to what it sends, but the caller's map must still hold just score
  // and value.
  EXPECT_EQ(custom.Size(), 2u);
}

// The text comparison above cannot tell a number from a string holding the same digits, so the
// stored types are checked here.
TEST_F(FirebaseAnalyticsSourceTest, AmountsKeepTheirNumberTypes) {
  source->Init();
  firebase.FinishDependencyCheck(true);
  source->RecordPurchase("USD", 299, "gems", "pack1", "shop");
  // Index 3 is the amount, after the two module versions and the currency. A whole amount must
  // stay an integer.
  EXPECT_TRUE(std::holds_alternative<int64_t>(firebase.Last("LogEvent")->params[3].second));
  source->RecordResourceEvent("coins", 2.5f, "t", "i");
  // A resource event has only one module version, so its amount is at index 2.
  const auto& amount = firebase.Last("LogEvent")->params[2].second;
  // Asserted first because std::get throws when the variant holds another type.
  ASSERT_TRUE(std::holds_alternative<double>(amount));
  // Exact comparison works because 2.5 has the same value as float and as double; 0.1f widened to
  // double would not equal 0.1.
  EXPECT_EQ(std::get<double>(amount), 2.5);
}

}  // namespace
}  // namespace analytics_test
