/*
 * Checks the AppLovin MAX ad source through the manager's three interfaces, against a scripted SDK
 * whose events the tests raise by hand. A usual test calls StartAds, asks for an ad, plays events
 * such as Display, Reward and Hide, and compares the SDK calls, the journal and the caller's
 * answer. LoadAds is used instead where the moment before the SDK is ready matters. Retries and
 * time limits run on simulated frames, so tests advance the world instead of waiting. The main
 * rule for rewarded videos is that every request gets exactly one answer.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/AppLovinMaxBehaviour.h>
#include <NerrinPlugin/Ads/AppLovinMaxSettings.h>
#include <engine/platform/Application.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/services/Settings.h>
#include <gmock/gmock.h>

#include "AdsTestKit.h"

namespace ads_test {
namespace {

using namespace NerrinPlugin::Ads;
using engine::AdErrorCode;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A call that was not made becomes a marker text, so the comparison fails with a readable message
// instead of reading through a null pointer.
std::vector<std::string> Args(const engine::ServiceCall* call) {
  return call ? call->args : std::vector<std::string>{"<no call>"};
}

// These three look the source up again at every use and dereference it unchecked, so LoadAds or
// StartAds must have run before.
IBannerSource& Banner() { return *AdsManager::Banner(); }
IInterstitialSource& Interstitial() { return *AdsManager::Interstitial(); }
IRewardedSource& Rewarded() { return *AdsManager::Rewarded(); }

RewardedCallback Answer(const char* who = "Callback") {
  // The pointer is captured, not the text, so `who` must outlive the callback; the string literals
  // used here do. The result is written as "Callback.Completed", for example.
  return [who](RewardedVideoResult r) { Journal().push_back(std::string(who) + "." + RewardedVideoResultName(r)); };
}

using AppLovinMaxTest = AdsTest;

TEST_F(AppLovinMaxTest, StartsTheSdkOnceAndLoadsTheFirstAdsWhenItIsReady) {
  LoadAds();
  // Three kinds are initialised, yet the start sequence appears once. The key and the user id go
  // to the SDK before it is initialised.
  EXPECT_THAT(sdk.Operations(), ElementsAre("SetSdkKey", "SetUserId", "InitializeSdk"));
  EXPECT_THAT(Args(sdk.Last("SetSdkKey")), ElementsAre(SdkKey));
  EXPECT_THAT(Args(sdk.Last("SetUserId")), ElementsAre(PlayerId));
  // Init has been called, but a kind counts as initialised only once the SDK reports that it is
  // ready.
  EXPECT_FALSE(Banner().IsInitialized());

  sdk.ClearCalls();
  sdk.FinishInitialization();
  EXPECT_THAT(JournalOf("Log."), ElementsAre("Log.Message: AppLovin MAX initialized, version: 1.4.2"));
  // ASSERT rather than EXPECT, because the next lines index the three calls.
  ASSERT_EQ(sdk.calls().size(), 3u);
  // The setup's location 1 becomes "BottomCenter". The first calls come in the order banner,
  // interstitial, rewarded.
  EXPECT_THAT(sdk.calls()[0].args, ElementsAre(BannerUnit, "BottomCenter"));
  EXPECT_THAT(sdk.calls()[1].args, ElementsAre("Interstitial", InterstitialUnit));
  EXPECT_THAT(sdk.calls()[2].args, ElementsAre("Rewarded", RewardedUnit));
  EXPECT_TRUE(Banner().IsInitialized() && Interstitial().IsInitialized() && Rewarded().IsInitialized());
  EXPECT_EQ(Rewarded().SdkName(), "AppLovinMAX");
}

TEST_F(AppLovinMaxTest, AKindInitialisedWhileTheSdkIsAlreadyReadyLoadsAtOnce) {
  // The SDK is ready before the scene exists, so its ready event has already passed. The source
  // has to check the state when a kind is initialised, or it would wait for that event in vain.
  sdk.FinishInitialization();
  LoadAds(AdsContent{.setup = R"({"location": 0})"});
  // The banner is created even before the start sequence is sent, and the two loads follow after
  // it. Location 0 gives "TopCenter".
  EXPECT_THAT(sdk.Operations(),
              ElementsAre("CreateBanner", "SetSdkKey", "SetUserId", "InitializeSdk", "LoadAd", "LoadAd"));
  EXPECT_THAT(Args(sdk.Last("CreateBanner")), ElementsAre(BannerUnit, "TopCenter"));
}

TEST_F(AppLovinMaxTest, AnEmptyAdUnitIdSwitchesItsKindOffSilently) {
  // With all three ids empty there is nothing to load, so the SDK is not even given a key or
  // started.
  LoadAds(AdsContent{.bannerId = "", .interstitialId = "", .rewardedId = ""});
  Banner().Show("banner");
  Banner().ToggleActive(false);
  Interstitial().Show("interstitial");
  // The one visible effect: a rewarded caller is still answered with Failed, since it may be
  // waiting for a result.
  Rewarded().Show("rewarded", Answer());
  EXPECT_THAT(sdk.calls(), IsEmpty());
  EXPECT_THAT(Journal(), ElementsAre("Callback.Failed"));
  EXPECT_FALSE(Interstitial().IsLoaded() || Rewarded().IsLoaded() || Banner().IsInitialized());
}

// ---- Retries ---------------------------------------------------------------------------

struct RetryCase {
  // Also the name of the test instance, so it must consist of letters, digits and underscores.
  const char* name;
  const char* unit;
  // The error line as the logging source receives it, without the "Log.Error: " in front.
  const char* failureLine;
  // Whether a failed load raises OnFailure. It does for the interstitial and does not for
  // rewarded.
  bool failureEvent;
};

// Readable in failure messages and test lists (a struct prints as its raw bytes otherwise).
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class RetryTest : public AdsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, FailedLoadsRetryAfter2_4_8_16SecondsThenEvery16UntilOneSucceeds) {
  const RetryCase& c = GetParam();
  StartAds();
  int failureEvents = 0;
  auto count = [&failureEvents] { ++failureEvents; };
  // Both kinds count into the same number, so the rewarded case, which expects 0, also shows that
  // the interstitial stays quiet.
  Interstitial().OnFailure.Subscribe(count);
  Rewarded().OnFailure.Subscribe(count);

  // Fails the current load and measures the time to the next one. The count is taken before the
  // failure, so a retry made at once would show as 0 seconds instead of being missed.
  auto delayAfterFailure = [&] {
    size_t loads = sdk.Count("LoadAd");
    sdk.FailLoad(c.unit, AdErrorCode::NoFill);
    return SecondsUntil([&] { return sdk.Count("LoadAd") > loads; });
  };
  std::vector<float> delays;
  for (int i = 0; i < 7; ++i) delays.push_back(delayAfterFailure());
  // The wait doubles from 2 and stops growing at 16, which the fourth failure reaches. Three more
  // failures show that it stays there and that the retries do not end.
  const std::vector<float> expected = {2, 4, 8, 16, 16, 16, 16};
  // The frames are 0.1 s long, so 0.05 absorbs rounding but not a retry that is one frame off.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.05) << c.name << " failure " << i + 1;
  EXPECT_EQ(failureEvents, c.failureEvent ? 7 : 0) << c.name;
  // Only the first error is compared; the earlier steps have logged seven of them.
  EXPECT_EQ(JournalOf("Log.Error").front(), std::string("Log.Error: ") + c.failureLine);

  // A success resets the count: the next failure waits 2 s again.
  sdk.FinishLoad(c.unit);
  EXPECT_NEAR(delayAfterFailure(), 2, 0.05) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RetryTest,
    ::testing::Values(RetryCase{"interstitial", InterstitialUnit,
                                "Interstitial Ad Failed To Load, message: load failed, error code: NoFill", true},
                      RetryCase{"rewarded", RewardedUnit,
                                "Rewarded Video Failed To Load, message: load failed, error code: NoFill", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The argument is the number of failures in a row, starting at 1: 1 gives 2 s, 3 gives 8 s, and
// from 4 on it is 16 s.
TEST(RetryDelayTest, DoublesFromTwoSecondsAndHoldsAtSixteen) {
  std::vector<float> delays;
  for (int failures = 1; failures <= 6; ++failures) delays.push_back(AppLovinMaxBehaviour::RetryDelay(failures));
  EXPECT_THAT(delays, ElementsAre(2, 4, 8, 16, 16, 16));
}

TEST_F(AppLovinMaxTest, ANewReasonToLoadReplacesAPendingRetry) {
  StartAds();
  sdk.FailLoad(InterstitialUnit, AdErrorCode::NoNetwork);  // retry in 2 s
  // Half a second passes. The retry would now come at 2 s, and the display below asks for a load
  // at 0.5 + 1 = 1.5 s.
  fx.Tick(5, 0.1f);
  sdk.Display(InterstitialUnit);  // next ad in 1 s
  // Runs to 3.5 s, past both times. With two timers pending there would be two loads; one load
  // means that the display took the place of the retry.
  fx.RunFor(3, 0.1f);
  EXPECT_EQ(sdk.Count("LoadAd"), 1u);
}

// ---- Rewarded --------------------------------------------------------------------------

struct RewardedCase {
  const char* name;
  // Plays the SDK's side after Show: the events in the order in which they arrive.
  std::function<void(engine::ScriptedAdMediation&)> player;
  // The expected analytics entries in order, with the answer to the caller as the last element.
  // There must be an answer, as the test reads back().
  std::vector<std::string> journal;
};

void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class RewardedAnswerTest : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedAnswerTest, TheCallerIsAnsweredExactlyOnce) {
  const RewardedCase& c = GetParam();
  StartAds();
  Rewarded().Show("rewarded", Answer());
  EXPECT_THAT(Args(sdk.Last("ShowAd")), ElementsAre("Rewarded", RewardedUnit, "rewarded"));
  // The request counts as pending from Show until the caller is answered, before the SDK has even
  // displayed the video.
  EXPECT_TRUE(source->rewardedPending());
  c.player(sdk);
  // Exactly one answer is allowed, so a second one from a later event fails here.
  EXPECT_THAT(JournalOf("Callback."), ElementsAre(c.journal.back())) << c.name;
  // Analytics entries are gathered first and the answer is put last, which is how c.journal is
  // laid out.
  std::vector<std::string> rest = JournalOf("Analytics.");
  rest.push_back(JournalOf("Callback.").back());
  EXPECT_EQ(rest, c.journal) << c.name;
  EXPECT_FALSE(source->rewardedPending());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedAnswerTest,
    ::testing::Values(
        RewardedCase{"completed",
                     [](engine::ScriptedAdMediation& s) {
                       s.Display(RewardedUnit);
                       s.Reward(RewardedUnit, {"coins", 5});
                       // The reward has already settled the result, so this close must not turn it
                       // into Cancelled.
                       s.Hide(RewardedUnit);
                     },
                     {"Analytics.Rewarded(true,rewarded)", "Callback.Completed"}},
        RewardedCase{"cancelled",
                     [](engine::ScriptedAdMediation& s) {
                       s.Display(RewardedUnit);
                       // A close with no reward before it means Cancelled, and there is no
                       // analytics entry for it.
                       s.Hide(RewardedUnit);
                     },
                     {"Callback.Cancelled"}},
        RewardedCase{"failed to show",
                     [](engine::ScriptedAdMediation& s) {
                       s.FailDisplay(RewardedUnit, AdErrorCode::FullscreenAdNotReady);
                       // The failed display has already given the answer. The close that follows
                       // must find nobody left to tell.
                       s.Hide(RewardedUnit);
                     },
                     {"Analytics.Rewarded(false,rewarded)", "Callback.Failed"}},
        RewardedCase{"hidden without a display", [](engine::ScriptedAdMediation& s) { s.Hide(RewardedUnit); },
                     {"Callback.Cancelled"}},
        RewardedCase{"rewarded twice",
                     [](engine::ScriptedAdMediation& s) {
                       s.Display(RewardedUnit);
                       s.Reward(RewardedUnit);
                       // The second reward is reported to analytics again, but the caller has had
                       // its answer.
                       s.Reward(RewardedUnit);
                       s.Hide(RewardedUnit);
                     },
                     {"Analytics.Rewarded(true,rewarded)", "Analytics.Rewarded(true,rewarded)", "Callback.Completed"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may not contain spaces, so "failed to show" becomes "failed_to_show".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(AppLovinMaxTest, ACompletedVideoLogsItsRewardAndRaisesCompleteThenCancel) {
  StartAds();
  std::vector<std::string> events;
  Rewarded().OnStart.Subscribe([&] { events.push_back("start"); });
  Rewarded().OnComplete.Subscribe([&] { events.push_back("complete"); });
  // OnCancel follows the close even after a completed video, so a listener must not read it as a
  // lost reward. The result passed to the callback is what tells the outcomes apart.
  Rewarded().OnCancel.Subscribe([&] { events.push_back("cancel"); });
  Rewarded().Show("rewarded", Answer());
  sdk.Display(RewardedUnit);
  // The label and amount given here appear in the log line as "coins - 5".
  sdk.Reward(RewardedUnit, {"coins", 5});
  sdk.Hide(RewardedUnit);
  EXPECT_THAT(events, ElementsAre("start", "complete", "cancel"));
  EXPECT_THAT(JournalOf("Log.Message: Rewarded"),
              ElementsAre("Log.Message: Rewarded Video Displayed Successfully, placement: rewarded, creative idenfitier: "
                          "reward-creative",
                          "Log.Message: Rewarded Video Reward Received, placement: rewarded, creative idenfitier: "
                          "reward-creative, reward: coins - 5",
                          "Log.Message: Rewarded Video Hidden, placement: rewarded, creative idenfitier: reward-creative"));
  // The display asked for the next video a second later.
  sdk.ClearCalls();
  // The load is due 1 s after the display. The extra 0.05 s is one more frame, which covers
  // rounding in the sum of the steps.
  fx.RunFor(1.05f, 0.05f);
  EXPECT_THAT(Args(sdk.Last("LoadAd")), ElementsAre("Rewarded", RewardedUnit));
}

TEST_F(AppLovinMaxTest, ARewardedRequestThatCannotBeShownFailsAtOnce) {
  StartAds();
  // Not ready: a new load is asked for and the miss reported before the caller hears Failed.
  sdk.SetReady(RewardedUnit, false);
  // The number of loads is read inside the callback, so the text shows that the new load was asked
  // for before the answer arrived. Journal order alone would not, because SDK calls are not
  // written there.
  Rewarded().Show("rewarded", [&](RewardedVideoResult r) {
    Journal().push_back(std::string("Callback.") + RewardedVideoResultName(r) + " after " +
                        std::to_string(sdk.Count("LoadAd")) + " load");
  });
  EXPECT_THAT(Journal(), ElementsAre("Log.Message: Checking rewarded video placement rewarded",
                                     "Analytics.Rewarded(false,rewarded)", "Callback.Failed after 1 load"));

  // A placement the setup does not list: refused without asking the network.
  sdk.FinishLoad(RewardedUnit);
  // The video is ready again at this point, so the refusal below can come from the placement
  // alone.
  sdk.ClearCalls();
  Journal().clear();
  Rewarded().Show("shop", Answer());
  // A refused placement gives no analytics entry, unlike the missing ad above.
  EXPECT_THAT(Journal(), ElementsAre("Log.Message: Checking rewarded video placement shop", "Callback.Failed"));
  EXPECT_THAT(sdk.calls(), IsEmpty());

  // A second request while a video is on screen: the newcomer fails, the first keeps its answer.
  Rewarded().Show("rewarded", Answer("First"));
  Journal().clear();
  // Makes another video ready, so that the second request fails because one is pending and not for
  // lack of an ad.
  sdk.FinishLoad(RewardedUnit);
  Rewarded().Show("rewarded", Answer("Second"));
  sdk.Display(RewardedUnit);
  sdk.Reward(RewardedUnit);
  sdk.Hide(RewardedUnit);
  // The refused newcomer must not have replaced the stored callback, or the reward would have gone
  // to it.
  EXPECT_THAT(JournalOf("First."), ElementsAre("First.Completed"));
  EXPECT_THAT(JournalOf("Second."), ElementsAre("Second.Failed"));
}

TEST_F(AppLovinMaxTest, TheCallerMayAskForTheNextVideoFromInsideTheAnswer) {
  StartAds();
  int answers = 0;
  // The second Show runs while the first answer is being delivered. The source has to let go of
  // the first request before it calls back; otherwise the nested request would be refused as a
  // second one.
  Rewarded().Show("rewarded", [&](RewardedVideoResult) {
    ++answers;
    Rewarded().Show("rewarded", [&](RewardedVideoResult) { ++answers; });
  });
  // Without a ready video the nested Show would be answered Failed at once, and the count would
  // already be 2 after the reward.
  sdk.FinishLoad(RewardedUnit);  // the next one is already there
  sdk.Display(RewardedUnit);
  sdk.Reward(RewardedUnit);
  // The caller is answered on the reward and does not have to wait for the video to close.
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(source->rewardedPending());  // the second video is on screen
  // The close now belongs to the second request, which had no reward of its own.
  sdk.Hide(RewardedUnit);
  EXPECT_EQ(answers, 2);
}

TEST_F(AppLovinMaxTest, AVideoThatNeverClosesStillAnswersAndFreesTheNextRequest) {
  StartAds();
  Rewarded().Show("rewarded", Answer("Stuck"));
  sdk.Display(RewardedUnit);  // ... and the close never comes
  // Stops one second short of the limit. The 2 seconds below then go one second past it, so the
  // limit is tested from both sides.
  fx.RunFor(AppLovinMaxBehaviour::REWARDED_SHOW_TIMEOUT_SECONDS - 1, 0.5f);
  EXPECT_THAT(JournalOf("Stuck."), IsEmpty()) << "a long video is still allowed to end";
  fx.RunFor(2, 0.5f);
  EXPECT_THAT(JournalOf("Stuck."), ElementsAre("Stuck.Failed"));
  // The timeout has to free the request too, or every later Show would be refused.
  EXPECT_FALSE(source->rewardedPending());

  sdk.FinishLoad(RewardedUnit);
  Rewarded().Show("rewarded", Answer("Next"));
  // A close carries no sign of which request it belongs to, so the waiting one takes it and is
  // Cancelled. The first caller was answered by the timeout and must hear nothing more.
  sdk.Hide(RewardedUnit);  // the late close of the first one meets the second caller only
  EXPECT_THAT(JournalOf("Next."), ElementsAre("Next.Cancelled"));
  EXPECT_THAT(JournalOf("Stuck."), ElementsAre("Stuck.Failed"));
}

TEST_F(AppLovinMaxTest, ASourceDestroyedWhileItsVideoIsOnScreenAnswersItsCallerOnce) {
  StartAds();
  Rewarded().Show("rewarded", Answer());
  sdk.Display(RewardedUnit);
  // The destruction itself must answer, as no event can reach the source afterwards.
  engine::DestroyImmediate(source);
  EXPECT_THAT(JournalOf("Callback."), ElementsAre("Callback.Cancelled"));
  sdk.Reward(RewardedUnit);
  sdk.Hide(RewardedUnit);
  // Goes past the show limit as well, so that neither the late SDK events nor the timeout can add
  // a second answer.
  fx.RunFor(AppLovinMaxBehaviour::REWARDED_SHOW_TIMEOUT_SECONDS + 1, 1.0f);
  EXPECT_THAT(JournalOf("Callback."), ElementsAre("Callback.Cancelled"));
}

// ---- Interstitial ----------------------------------------------------------------------

TEST_F(AppLovinMaxTest, AnInterstitialShowsWhenReadyAndChainsTheNextOne) {
  StartAds();
  std::vector<std::string> events;
  Interstitial().OnStart.Subscribe([&] { events.push_back("start"); });
  Interstitial().OnComplete.Subscribe([&] { events.push_back("complete"); });
  Interstitial().OnFailure.Subscribe([&] { events.push_back("failure"); });

  Interstitial().Show("interstitial");
  EXPECT_THAT(Args(sdk.Last("ShowAd")), ElementsAre("Interstitial", InterstitialUnit, "interstitial"));
  sdk.Display(InterstitialUnit);
  sdk.Click(InterstitialUnit);
  sdk.Hide(InterstitialUnit);
  // A normal showing raises start on display and complete on close, and no failure.
  EXPECT_THAT(events, ElementsAre("start", "complete"));
  EXPECT_THAT(Journal(),
              ElementsAre("Log.Message: Checking interstitial ad placement interstitial",
                          "Log.Message: Interstitial Ad Displayed Successfully, placement: interstitial, creative "
                          "idenfitier: inter-creative",
                          "Analytics.Interstitial(true,interstitial)",
                          "Log.Message: Interstitial Ad Clicked, placement: interstitial, creative idenfitier: inter-creative",
                          "Log.Message: Interstitial Ad Hidden, placement: interstitial, creative idenfitier: inter-creative"));
  // The start-up loads were cleared, so the count reaching 1 is the follow-up load, 1 s after the
  // display.
  EXPECT_NEAR(SecondsUntil([&] { return sdk.Count("LoadAd") == 1; }), 1, 0.05);

  // Not ready: a warning and a load request instead of a show.
  Journal().clear();
  // That follow-up load has not been answered, so no ad is ready here. The placement is the
  // capitalised one, which the setup lists separately.
  Interstitial().Show("Interstitial");
  EXPECT_THAT(JournalOf("Log.Warning"),
              ElementsAre("Log.Warning: Interstitial ad is not ready at placement Interstitial, requesting"));
  // One load from the display and one from this request, while the show count stays at 1: the
  // request is not kept and shown later.
  EXPECT_EQ(sdk.Count("LoadAd"), 2u);
  EXPECT_EQ(sdk.Count("ShowAd"), 1u);

  // An unlisted placement does nothing at all.
  sdk.ClearCalls();
  // "menu" is not in the setup's list, so it does not even lead to a new load.
  Interstitial().Show("menu");
  EXPECT_THAT(sdk.calls(), IsEmpty());
}

TEST_F(AppLovinMaxTest, AnInterstitialThatFailsToDisplayIsReportedAndReplaced) {
  StartAds();
  int failures = 0;
  Interstitial().OnFailure.Subscribe([&] { ++failures; });
  Interstitial().Show("interstitial");
  // Drops the placement check line written by Show, so that the list below starts with the failed
  // display.
  Journal().clear();
  sdk.FailDisplay(InterstitialUnit, AdErrorCode::FullscreenAdAlreadyShowing, "busy");
  // The placement given to Show is still known when the display fails, and goes into both the
  // error line and the analytics entry.
  EXPECT_THAT(Journal(), ElementsAre("Log.Error: Interstitial Ad Failed To Display, message: busy, error code: "
                                     "FullscreenAdAlreadyShowing, placement: interstitial, creative idenfitier: inter-creative",
                                     "Analytics.Interstitial(false,interstitial)"));
  EXPECT_EQ(failures, 1);
  // Callers only show what IsLoaded reports, so the source fetches the next ad itself.
  EXPECT_NEAR(SecondsUntil([&] { return sdk.Count("LoadAd") == 1; }), 1, 0.05);
}

// ---- Banner ----------------------------------------------------------------------------

TEST_F(AppLovinMaxTest, BannerShowAndHideDriveTheSdkAndTellListeners) {
  // StartAds would already have finished the first banner load. Here the listener has to be in
  // place before that happens.
  LoadAds();
  sdk.FinishInitialization();
  bool loadedSeen = false;
  // The state is read inside the event, so the source must mark the banner as loaded before it
  // tells its listeners.
  Banner().OnLoaded.Subscribe([&] { loadedSeen = Banner().IsLoaded(); });
  sdk.FinishLoad(BannerUnit, "banner-creative");
  EXPECT_TRUE(loadedSeen);
  sdk.ClearCalls();
  Journal().clear();

  std::vector<std::string> events;
  Banner().OnShown.Subscribe([&] { events.push_back("shown"); });
  Banner().OnHidden.Subscribe([&] { events.push_back("hidden"); });
  Banner().OnRectChanged.Subscribe([&](engine::Rect) { events.push_back("rect"); });
  Banner().Show("banner");
  // Placement and adaptive size are set before the banner is shown, in this order.
  EXPECT_THAT(sdk.Operations(), ElementsAre("SetBannerPlacement", "SetBannerExtraParameter", "ShowBanner"));
  EXPECT_THAT(Args(sdk.Last("SetBannerExtraParameter")), ElementsAre(BannerUnit, "adaptive_banner", "true"));
  EXPECT_TRUE(Banner().IsShown());
  sdk.Click(BannerUnit);
  Banner().Hide();
  EXPECT_FALSE(Banner().IsShown());
  // Every change of visibility is followed by a rect event, so a listener to the rect alone can
  // keep a layout up to date.
  EXPECT_THAT(events, ElementsAre("shown", "rect", "hidden", "rect"));
  EXPECT_THAT(Journal(), ElementsAre("Log.Message: Checking banner placement banner",
                                     "Log.Message: AppLovin: showing banner at placement banner",
                                     "Log.Message: Banner Clicked, placement: banner, creative idenfitier: banner-creative",
                                     "Analytics.Banner(true,banner)", "Log.Message: AppLovin: hiding banner"));

  Journal().clear();
  sdk.FailLoad(BannerUnit, AdErrorCode::NetworkError, "offline");
  // A failed load takes the loaded state back, though an earlier load had succeeded.
  EXPECT_FALSE(Banner().IsLoaded());
  EXPECT_THAT(Journal(), ElementsAre("Log.Error: Banner Failed To Load, message: offline, error code: NetworkError"));
  // 20 s is longer than the longest retry wait of 16 s, so a banner retry would have been seen.
  fx.RunFor(20, 0.5f);
  EXPECT_EQ(sdk.Count("CreateBanner"), 0u);  // banners are not retried
}

TEST_F(AppLovinMaxTest, TogglingTheBannerOffAndOnRestoresWhatTheGameLastAskedFor) {
  StartAds();
  Banner().Show("banner");
  sdk.ClearCalls();
  // The banner is on screen, so switching it off has to hide it in the SDK, while the wish to show
  // it is remembered.
  Banner().ToggleActive(false);
  EXPECT_THAT(sdk.Operations(), ElementsAre("HideBanner"));
  EXPECT_TRUE(source->bannerTemporarilyHidden());

  // While switched off, Show and Hide only change what the game wants.
  sdk.ClearCalls();
  // Already off, so this sends nothing to the SDK. It is still logged, which is why "False"
  // appears twice below.
  Banner().ToggleActive(false);
  Banner().Show("banner");
  // IsShown reports what the game has asked for, not what is on the screen: here it is true while
  // the banner is switched off.
  EXPECT_TRUE(Banner().IsShown());
  EXPECT_THAT(sdk.calls(), IsEmpty());
  Banner().ToggleActive(true);
  // Switching on repeats the whole show sequence, with the placement from the last Show.
  EXPECT_THAT(sdk.Operations(), ElementsAre("SetBannerPlacement", "SetBannerExtraParameter", "ShowBanner"));
  EXPECT_THAT(Args(sdk.Last("SetBannerPlacement")), ElementsAre(BannerUnit, "banner"));
  EXPECT_THAT(JournalOf("Log.Message: AppLovin toggling"),
              ElementsAre("Log.Message: AppLovin toggling banner activity: False",
                          "Log.Message: AppLovin toggling banner activity: False",
                          "Log.Message: AppLovin toggling banner activity: True"));

  // A banner the game hid while it was switched off stays hidden when it comes back on.
  Banner().ToggleActive(false);
  Banner().Hide();
  sdk.ClearCalls();
  Banner().ToggleActive(true);
  // The hide changed the remembered wish, so there is nothing to restore.
  EXPECT_EQ(sdk.Count("ShowBanner"), 0u);
  EXPECT_FALSE(Banner().IsShown());
}

// Safe area and layout are in pixels, with y counted from the bottom, while `expected` is a
// fraction of the screen.
struct RectCase {
  const char* name;
  engine::Rect safeArea;
  // The place the SDK reports for the banner. It counts only when `shown` is true.
  engine::Rect layout;
  bool shown;
  engine::Rect expected;
};

// A bottom banner raises y and shortens the height, a top banner only shortens it. With a safe
// area from 40 and 1200 high, a 100 pixel bottom banner gives y = 40 + 100 = 140 and height = 1200
// - 100 = 1100, both divided by 1280. Width is divided by 720 and stays 1.
TEST_F(AppLovinMaxTest, CurrentRectIsTheSafeAreaLessTheBannerOnItsSideNormalised) {
  StartAds();
  sdk.SetAdaptiveBannerHeight(100);
  const std::vector<RectCase> cases = {
      {"bottom banner", {0, 0, 720, 1280}, {0, 0, 720, 100}, true, {0, 100.f / 1280, 1, 1180.f / 1280}},
      {"top banner", {0, 0, 720, 1280}, {0, 1180, 720, 100}, true, {0, 0, 1, 1180.f / 1280}},
      {"bottom banner over a notch", {0, 40, 720, 1200}, {0, 40, 720, 100}, true, {0, 140.f / 1280, 1, 1100.f / 1280}},
      {"hidden banner", {0, 40, 720, 1200}, {0, 40, 720, 100}, false, {0, 40.f / 1280, 1, 1200.f / 1280}},
  };
  // All cases run on the same source, so the second and third call Show on a banner that is
  // already shown. They still expect a rect event, as area and layout have changed.
  for (const auto& c : cases) {
    engine::Application::SetSafeArea(c.safeArea);
    sdk.SetBannerLayout(c.layout);
    std::vector<engine::Rect> told;
    auto token = Banner().OnRectChanged.Subscribe([&](engine::Rect r) { told.push_back(r); });
    if (c.shown)
      Banner().Show("banner");
    else
      Banner().Hide();
    const engine::Rect r = Banner().CurrentRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
    // Exactly one event per call, and its rect must equal what CurrentRect returns.
    EXPECT_THAT(told, ElementsAre(r)) << c.name;
    // The listener refers to `told`, which ends with this round of the loop, so it has to be
    // removed before the next Show raises the event.
    Banner().OnRectChanged.Unsubscribe(token);
  }

  // Switched off, the banner takes no room even though the game still wants it.
  engine::Application::SetSafeArea({0, 0, 720, 1280});
  sdk.SetBannerLayout({0, 0, 720, 100});
  Banner().Show("banner");
  Banner().ToggleActive(false);
  // The full rect although IsShown would still be true: free space follows what is on the screen,
  // not the wish.
  EXPECT_EQ(Banner().CurrentRect(), (engine::Rect{0, 0, 1, 1}));
}

// ---- Settings and secrets --------------------------------------------------------------

TEST(AppLovinMaxSettingsTest, ConfiguredValuesWinOverTheAssetAndAbsentOnesLeaveIt) {
  AppLovinMaxSettings asset;
  asset.bannerId = "from-asset";
  asset.rewardedId = "asset-rewarded";
  engine::Settings settings;
  // Only two values are configured. bannerId replaces the one in the asset, sdkKey fills an empty
  // field, and rewardedId has no setting and so keeps its value.
  settings.Set(AppLovinMaxSettings::BannerIdSetting, "from-settings");
  settings.Set(AppLovinMaxSettings::SdkKeySetting, "key");
  asset.ApplySettings(settings);
  EXPECT_EQ(asset.bannerId, "from-settings");
  EXPECT_EQ(asset.sdkKey, "key");
  EXPECT_EQ(asset.rewardedId, "asset-rewarded");
  // Neither the asset nor the settings supply an interstitial id, so the result does not count as
  // complete.
  EXPECT_FALSE(asset.IsComplete());
}

TEST_F(AppLovinMaxTest, NoLogLineCarriesTheSdkKeyOrAnAdUnitId) {
  StartAds();
  // The steps from here on pass through the paths that write log lines: failed loads, shows with
  // and without a ready ad, switching the banner, retries and a failed display.
  sdk.FailLoad(InterstitialUnit, AdErrorCode::NoFill);
  sdk.FailLoad(RewardedUnit, AdErrorCode::NoFill);
  sdk.FailLoad(BannerUnit, AdErrorCode::NoFill);
  Banner().Show("banner");
  Banner().ToggleActive(false);
  Interstitial().Show("interstitial");
  Rewarded().Show("rewarded", Answer());
  // Long enough for the first retries, due after 2 s, to run and log as well.
  fx.RunFor(3, 0.1f);
  // The earlier rewarded request failed for want of an ad. With this load finished, the next one
  // reaches the player and can fail there.
  sdk.FinishLoad(RewardedUnit);
  Rewarded().Show("rewarded", Answer());
  sdk.FailDisplay(RewardedUnit, AdErrorCode::NoActivity);
  std::vector<std::string> lines = Journal();
  // The world keeps log lines of its own besides the journal, so both are searched.
  lines.insert(lines.end(), fx.logLines().begin(), fx.logLines().end());
  // An empty list would pass all the checks below without testing anything.
  ASSERT_THAT(lines, Not(IsEmpty()));
  for (const char* secret : {SdkKey, BannerUnit, InterstitialUnit, RewardedUnit})
    EXPECT_THAT(lines, Not(Contains(HasSubstr(secret)))) << secret;
}

}  // namespace
}  // namespace ads_test
