/*
 * Plays ads through TestAdMediation on simulated time and compares the exact order of events and
 * presenter calls. Nothing moves unless Run calls Update in steps of 0.1 s, so loads, displays and
 * rewards fall on predictable frames. A full-screen ad goes from load to show, countdown and
 * close, and is then used up. Where an event log is attached after Start, the sdkInitialized event
 * stays out of it; Take hands over the events so far and empties the log.
 */
#include "AdEventLog.h"
#include "ServiceTestKit.h"

#include <engine/net/NetworkReachability.h>
#include <engine/services/Settings.h>
#include <engine/services/TestAdMediation.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Events = std::vector<std::string>;

class RecordingPresenter : public AdPresenter {
 public:
  // std::to_string prints six decimals, hence "opened 3.000000" in the expectations.
  void FullScreenAdOpened(const FullScreenAd& ad) override { calls.push_back("opened " + std::to_string(ad.duration)); }
  void FullScreenAdClosed(const FullScreenAd& ad) override {
    calls.push_back(std::string("closed") + (ad.rewardGranted ? " rewarded" : ""));
  }
  void BannerChanged(bool visible, const Rect& layout) override {
    calls.push_back(visible ? "banner shown" : "banner hidden");
    lastLayout = layout;
  }
  std::vector<std::string> calls;
  Rect lastLayout;
};

class TestAdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override { test::LogCapture quiet; }
  // Runs even when a test stops early, so a forced network state cannot reach the next one.
  void TearDown() override { NetworkReachability::SetForcedOffline(std::nullopt); }

  // All times are whole multiples of the 0.1 s frame used by Run; a load, for example, takes ten
  // frames.
  static TestAdsConfig Config() {
    TestAdsConfig c;
    c.initDelaySeconds = 0.1;
    c.fillDelaySeconds = 1.0;
    c.rewardedSeconds = 3.0;
    c.interstitialSeconds = 2.0;
    return c;
  }

  // Seconds of frames at 0.1 s.
  void Run(TestAdMediation& ads, double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.9 s gives 9 even if the product lands just below
    // 9, where plain truncation would give 8.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) ads.Update(0.1);
  }

  // One frame covers the 0.1 s start delay in Config, so tests that use other settings must keep
  // theirs that short.
  void Start(TestAdMediation& ads) {
    ads.InitializeSdk();
    Run(ads, 0.1);
    ASSERT_TRUE(ads.IsInitialized());
  }
};

TEST_F(TestAdMediationTest, AdsFillAfterTheConfiguredDelay) {
  TestAdMediation ads(Config());
  test::AdEventLog log(ads);
  Start(ads);
  ads.LoadAd(AdFormat::Rewarded, "rv");
  // Nine frames fall short of the 1.0 s fill delay, and the tenth completes it.
  Run(ads, 0.9);
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "rv"));
  Run(ads, 0.1);
  EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, "rv"));
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Interstitial, "rv")) << "readiness belongs to the format it was loaded as";
  EXPECT_EQ(log.Take(), (Events{"sdkInitialized", "Rewarded.loaded"}));
}

TEST_F(TestAdMediationTest, LoadFailuresFollowSettingsAndTheNetwork) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    bool offline;
    const char* expected;
  };
  const Case cases[] = {
      {"fill switched off, default code", {{"ads.test.fill", "false"}}, false, "Interstitial.loadFailed NoFill"},
      {"fill switched off, chosen code", {{"ads.test.fill", "false"}, {"ads.test.failCode", "NetworkTimeout"}}, false,
       "Interstitial.loadFailed NetworkTimeout"},
      {"no network", {}, true, "Interstitial.loadFailed NoNetwork"},
      {"fill on", {{"ads.test.fill", "true"}}, false, "Interstitial.loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.Set("ads.test.initDelay", "0");
    s.Set("ads.test.fillDelay", "0.5");
    for (const auto& [k, v] : c.settings) s.Set(k, v);
    // The settings become a config here, so they must all be set before this line.
    TestAdMediation ads(TestAdsConfig::FromSettings(s));
    Start(ads);
    test::AdEventLog log(ads);
    // False forces the network on, which keeps the other cases independent of the machine they run
    // on.
    NetworkReachability::SetForcedOffline(c.offline);
    ads.LoadAd(AdFormat::Interstitial, "int");
    Run(ads, 0.5);
    EXPECT_EQ(log.Take(), (Events{c.expected}));
    NetworkReachability::SetForcedOffline(std::nullopt);
  }
}

TEST_F(TestAdMediationTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  TestAdMediation ads(Config());
  RecordingPresenter presenter;
  ads.SetPresenter(&presenter);
  Start(ads);
  test::AdEventLog log(ads);
  ads.LoadAd(AdFormat::Rewarded, "rv");
  Run(ads, 1.0);
  // Drops the loaded event so that the next check sees only what the show causes.
  log.Take();

  ads.ShowAd(AdFormat::Rewarded, "rv", "revive");
  EXPECT_EQ(log.Take(), Events{}) << "display is reported on a later frame, not inside ShowAd";
  Run(ads, 0.1);
  // Revenue is reported with the display, long before the reward is earned.
  EXPECT_EQ(log.Take(), (Events{"Rewarded.displayed revive", "Rewarded.revenuePaid"}));
  ASSERT_NE(ads.currentAd(), nullptr);
  EXPECT_FALSE(ads.Close()) << "no close button during the countdown";
  // With the frame already run this makes 3.1 s, past the 3.0 s countdown. The reward comes at its
  // end and does not wait for Close.
  Run(ads, 3.0);
  EXPECT_EQ(log.Take(), (Events{"Rewarded.rewardReceived coins 1"}));
  EXPECT_TRUE(ads.Close());
  EXPECT_EQ(log.Take(), (Events{"Rewarded.hidden"}));
  EXPECT_EQ(ads.currentAd(), nullptr);
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "rv")) << "a shown ad is used up";
  EXPECT_EQ(presenter.calls, (Events{"opened 3.000000", "closed rewarded"}));

  // The same again, but the player leaves early.
  ads.LoadAd(AdFormat::Rewarded, "rv");
  Run(ads, 1.0);
  ads.ShowAd(AdFormat::Rewarded, "rv", "revive");
  // Only 1.0 s of the 3.0 s is watched, so Cancel hides the ad and no reward follows.
  Run(ads, 1.0);
  log.Take();
  ads.Cancel();
  EXPECT_EQ(log.Take(), (Events{"Rewarded.hidden"}));
}

TEST_F(TestAdMediationTest, ShowingWhatCannotBeShownFailsTheDisplay) {
  TestAdMediation ads(Config());
  Start(ads);
  test::AdEventLog log(ads);
  ads.ShowAd(AdFormat::Interstitial, "int", "Win");
  Run(ads, 0.1);
  EXPECT_EQ(log.Take(), (Events{"Interstitial.displayFailed FullscreenAdNotReady"}));

  ads.LoadAd(AdFormat::Interstitial, "int");
  ads.LoadAd(AdFormat::Rewarded, "rv");
  Run(ads, 1.0);
  ads.ShowAd(AdFormat::Interstitial, "int", "Win");
  // Both ads are loaded and both shows come before the next frame: the first wins, and the second
  // fails for that reason and not for want of an ad.
  ads.ShowAd(AdFormat::Rewarded, "rv", "double");
  Run(ads, 0.1);
  EXPECT_EQ(log.Take(), (Events{"Interstitial.loaded", "Rewarded.loaded", "Interstitial.displayed Win",
                                "Interstitial.revenuePaid", "Rewarded.displayFailed FullscreenAdAlreadyShowing"}));
  // Ends the countdown at once: only 0.1 s of the 2.0 s has run, yet Close now succeeds.
  ads.Complete();
  EXPECT_TRUE(ads.Close());
  EXPECT_EQ(log.Take(), (Events{"Interstitial.hidden"})) << "interstitials pay no reward";
}

TEST_F(TestAdMediationTest, TheBannerSitsInsideTheSafeAreaAtItsEdge) {
  TestAdMediation ads(Config());
  RecordingPresenter presenter;
  ads.SetPresenter(&presenter);
  // The safe area leaves 40 units free at both ends of the 1136 high screen: 40 + 1056 = 1096.
  ads.SetScreen({640, 1136}, Rect{0, 40, 640, 1056});
  Start(ads);
  ads.CreateBanner("bottom", BannerPosition::BottomCenter);
  ads.CreateBanner("top", BannerPosition::TopCenter);
  EXPECT_FLOAT_EQ(ads.GetAdaptiveBannerHeight(-1), 100.0f);
  EXPECT_EQ(ads.GetBannerLayout("bottom"), (Rect{0, 40, 640, 100}));
  // The y axis points up, so the top banner starts at 40 + 1056 - 100 = 996, while the bottom one
  // starts at the area's own y of 40.
  EXPECT_EQ(ads.GetBannerLayout("top"), (Rect{0, 996, 640, 100}));

  // The request is remembered: the banner appears during Run, once loaded, with no LoadAd and no
  // second ShowBanner.
  ads.ShowBanner("bottom");
  EXPECT_EQ(presenter.calls, Events{}) << "nothing to show before the banner has loaded";
  Run(ads, 1.0);
  ads.HideBanner("bottom");
  EXPECT_EQ(presenter.calls, (Events{"banner shown", "banner hidden"}));
  // The presenter overwrites this on each change, so the value checked came with the hide call,
  // which still passes the layout.
  EXPECT_EQ(presenter.lastLayout, (Rect{0, 40, 640, 100}));
}

}  // namespace
}  // namespace engine
