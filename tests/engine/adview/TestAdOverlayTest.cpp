/*
 * Drives the test ad backend and its overlay through simulated frames and pointer taps, then
 * checks what a player would see, what the ad notifications report and what the game hears. Banner
 * tests compare the strip with the backend's layout; full-screen tests follow the countdown, the
 * close button, blocked taps and application focus. Timing rests on the fixture's short delays and
 * 0.1 s frames. Tests drain the recorded notifications before the step under test, so a later
 * comparison holds just what that step caused.
 */
#include "AdViewTestKit.h"

#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

#include <cmath>

using namespace engine;
using namespace adview;

namespace {

using Notices = std::vector<std::string>;

::testing::AssertionResult RectNear(Rect a, Rect b, float tolerance = 0.5f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
      std::abs(a.width - b.width) <= tolerance && std::abs(a.height - b.height) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                       << ") expected (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                       << ")";
}

/// A game screen: one button over the whole window on an ordinary canvas.
struct GameButton {
  // The handler captures this, so the object must stay where it was built for as long as the
  // button can be clicked. The world must already exist, since the objects are created in it.
  GameButton() {
    GameObject* canvasObject = GameObject::Create("GameCanvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Play", canvasObject->transform());
    go->AddComponent<UIImage>();
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    button = go->AddComponent<Button>();
    button->clicked().Subscribe([this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

/// Records the focus changes the game's components hear.
class FocusProbe final : public Component {
 public:
  // Keeps repeats as well as changes, so a focus message sent twice shows up in the list.
  void OnApplicationFocus(bool focused) override { heard.push_back(focused); }
  std::vector<bool> heard;
};

}  // namespace

TEST_F(AdViewFixture, TheBannerStripCoversTheLayoutTheMediationGives) {
  struct Case {
    BannerPosition position;
    Rect safeArea;
  };
  // 720 px wide: an adaptive banner 113 px tall.
  const Case cases[] = {
      {BannerPosition::BottomCenter, {0, 0, 720, 1280}},
      {BannerPosition::BottomCenter, {0, 60, 720, 1180}},
      {BannerPosition::TopCenter, {0, 60, 720, 1180}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // A fresh unit name for each case: a banner that had already loaded would spoil the check that
    // nothing shows before loading.
    std::string unit = "banner" + std::to_string(n++);
    ads.SetScreen(Screen, c.safeArea);
    ads.CreateBanner(unit, c.position);
    ads.ShowBanner(unit);
    EXPECT_FALSE(overlay->bannerVisible()) << "nothing shows before the banner has loaded";
    // Five frames of 0.1 s, which is the configured fill delay of 0.5 s.
    Run(0.5f);
    ASSERT_TRUE(overlay->bannerVisible());
    EXPECT_TRUE(RectNear(overlay->bannerRect()->worldRect(), ads.GetBannerLayout(unit)));
    EXPECT_EQ(overlay->bannerLabel()->text(), "Test banner");
    ads.HideBanner(unit);
    // No frame runs in between, so hiding has to take effect at once.
    EXPECT_FALSE(overlay->bannerVisible());
  }
}

TEST_F(AdViewFixture, TheBannerFollowsTheScreenWhenTheWindowIsResized) {
  ads.CreateBanner("banner", BannerPosition::BottomCenter);
  ads.ShowBanner("banner");
  Run(0.5f);
  ASSERT_TRUE(RectNear(overlay->bannerRect()->worldRect(), {0, 0, 720, 113}));

  // What the app's loop does on a resize: the screen changes, the mediation is told, nobody
  // tells the presenter.
  // Turned to landscape: the banner is laid out anew for the width, not stretched.
  Application::SetScreenSize({1280, 720});
  ads.SetScreen({1280, 720}, {0, 0, 1280, 720});
  // One frame must be enough for the overlay to pick up the new layout.
  Run(0.1f);
  EXPECT_TRUE(RectNear(overlay->bannerRect()->worldRect(), {0, 0, 1280, 200}));
}

TEST_F(AdViewFixture, AnInterstitialCountsDownAndMayBeClosedOnlyAtTheEnd) {
  Show(AdFormat::Interstitial);
  ASSERT_TRUE(overlay->fullScreenVisible());
  EXPECT_EQ(overlay->title()->text(), "Test interstitial");
  EXPECT_EQ(overlay->countdown()->text(), "Close in 5");
  EXPECT_FALSE(overlay->closeButton()->IsInteractable());

  Run(2.0f);
  // Two of the ad's five seconds have run, which leaves 3.
  EXPECT_EQ(overlay->countdown()->text(), "Close in 3");
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_TRUE(overlay->fullScreenVisible()) << "the close button does nothing while the countdown runs";
  EXPECT_NE(ads.currentAd(), nullptr);

  Run(3.0f);
  EXPECT_TRUE(overlay->closeButton()->IsInteractable());
  EXPECT_EQ(overlay->countdown()->text(), "");
  // Drops what was recorded while the ad opened and ran, so the last check sees the closing tap
  // alone.
  notices.Take();
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_FALSE(overlay->fullScreenVisible());
  EXPECT_EQ(ads.currentAd(), nullptr);
  EXPECT_EQ(notices.Take(), (Notices{"Interstitial.hidden"}));
}

TEST_F(AdViewFixture, ClosingARewardedVideoPaysOnlyAfterItsEnd) {
  struct Case {
    float watchedSeconds;
    const char* countdownAtClose;
    Notices expected;
  };
  // The video lasts 15 s: watching 6 leaves 9, and 0 runs no frame at all. The expected lists also
  // fix the order, with the reward before the hiding.
  const Case cases[] = {
      {15.0f, "Reward earned", {"Rewarded.rewardReceived", "Rewarded.hidden"}},
      {6.0f, "Reward in 9", {"Rewarded.hidden"}},
      {0.0f, "Reward in 15", {"Rewarded.hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watchedSeconds);
    Show(AdFormat::Rewarded);
    EXPECT_EQ(overlay->title()->text(), "Test rewarded video");
    // Drained before the wait, so a reward counts whether it arrives while the video runs or on
    // the closing tap.
    notices.Take();
    Run(c.watchedSeconds);
    EXPECT_EQ(overlay->countdown()->text(), c.countdownAtClose);
    EXPECT_TRUE(overlay->closeButton()->IsInteractable()) << "a rewarded video may always be left";
    Tap(CentreOf(overlay->closeButton()));
    // A reward before the close is what the game's ad source answers as Completed; a close
    // alone is Cancelled.
    EXPECT_EQ(notices.Take(), c.expected);
    EXPECT_FALSE(overlay->fullScreenVisible());
    // The next case loads and shows another ad, which needs this one gone.
    EXPECT_EQ(ads.currentAd(), nullptr);
  }
}

TEST_F(AdViewFixture, AFullScreenAdTakesEveryTapAwayFromTheGame) {
  GameButton game;
  const Vector2 middle{360, 640};
  // The baseline: the button fills the window, so from here on a tap that gets past an ad raises
  // the count.
  Tap(middle);
  ASSERT_EQ(game.clicks, 1) << "the game's button works without an ad";

  ads.CreateBanner("banner", BannerPosition::BottomCenter);
  ads.ShowBanner("banner");
  Run(0.5f);
  // Height 50 is inside the 113 px banner strip.
  Tap({360, 50});
  EXPECT_EQ(game.clicks, 1) << "the banner covers its strip";

  Show(AdFormat::Interstitial);
  notices.Take();
  // The middle, two opposite corners and the disabled close button: four taps, but three clicks
  // expected below. The corner at (5, 5) also lies over the banner, and the full-screen ad must
  // win there.
  for (Vector2 p : {middle, Vector2{5, 5}, Vector2{715, 1275}, CentreOf(overlay->closeButton())}) Tap(p);
  EXPECT_EQ(game.clicks, 1);
  EXPECT_TRUE(UIInput::IsPointerOverUI(middle));
  EXPECT_EQ(notices.Take(), (Notices{"Interstitial.clicked", "Interstitial.clicked", "Interstitial.clicked"}))
      << "taps on the ad are its clicks; the disabled close button takes its tap without a click";

  Run(5.0f);
  Tap(CentreOf(overlay->closeButton()));
  Tap(middle);
  // Two taps, one more click: the tap that closes the ad must not fall through to the button
  // beneath it.
  EXPECT_EQ(game.clicks, 2) << "the game has its taps back once the ad is closed";
}

TEST_F(AdViewFixture, TheGameLosesFocusWhileAFullScreenAdIsUp) {
  auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
  Show(AdFormat::Interstitial);
  EXPECT_FALSE(Application::isFocused());
  EXPECT_EQ(probe->heard, (std::vector<bool>{false}));
  // Fifty more frames with the ad up, enough to expose a message repeated per frame.
  Run(5.0f);
  EXPECT_EQ(probe->heard, (std::vector<bool>{false})) << "told once, not every frame";
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_TRUE(Application::isFocused());
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
}

TEST_F(AdViewFixture, TheWindowsOwnFocusChangesAreNotUndone) {
  auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
  // What the input layer does when the window's focus changes.
  auto window = [&](bool focused) {
    // Sets the application's state and also tells the components, because the test checks the two
    // separately.
    Application::SetFocused(focused);
    fx->world().SendFocus(focused);
  };

  // Unfocused before the ad: nothing to take, nothing to give back.
  window(false);
  Show(AdFormat::Interstitial);
  Run(5.0f);
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_FALSE(Application::isFocused());
  // The single entry comes from the window itself; the ad neither took the focus nor gave it back.
  EXPECT_EQ(probe->heard, (std::vector<bool>{false}));
  // Restores the focus before the list is cleared, so the next part starts focused with nothing
  // recorded.
  window(true);
  probe->heard.clear();

  // The window loses its focus during the ad: closing the ad must not hand it back.
  Show(AdFormat::Interstitial);
  window(false);
  Run(5.0f);
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_FALSE(Application::isFocused());
  // The first false comes from the ad opening, the second from the window. A true here would mean
  // that closing the ad had handed the focus back.
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, false}));
  window(true);
  probe->heard.clear();

  // The window comes back during the ad: the ad is still in front, so the game loses it again.
  Show(AdFormat::Interstitial);
  window(false);
  window(true);
  // The overlay gets one frame to notice that the window has regained the focus.
  Run(0.1f);
  EXPECT_FALSE(Application::isFocused());
  Run(5.0f);
  Tap(CentreOf(overlay->closeButton()));
  EXPECT_TRUE(Application::isFocused());
  // In order: the ad opens, the window leaves, the window returns, the ad takes the focus again,
  // the ad closes.
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(AdViewFixture, OneOverlayDrawsOverEveryCanvasAndOutlivesSceneLoads) {
  EXPECT_EQ(TestAdOverlay::Install(ads), overlay) << "installing again hands back the same one";
  EXPECT_GT(overlay->canvas()->sortingOrder(), 10000);

  // An empty scene, so nothing in it could bring an overlay along; the one found afterwards is the
  // one installed in SetUp.
  fx->content().Write("scenes/Next.json", R"({"kind": "scene", "objects": []})");
  ASSERT_TRUE(fx->world().LoadSceneNow("Next"));
  ASSERT_EQ(TestAdOverlay::Current(), overlay);
  // Being current is not enough: the overlay must still react to the backend after the load.
  Show(AdFormat::Rewarded);
  EXPECT_TRUE(overlay->fullScreenVisible());
}

TEST_F(AdViewFixture, AnAdLeftOpenWhenTheOverlayGoesIsCancelledAndTheFocusRestored) {
  Show(AdFormat::Rewarded);
  notices.Take();
  // Replaces the world while the ad is open. The backend belongs to the fixture and lives on, so
  // its state can be checked afterwards.
  fx->Restart();
  EXPECT_EQ(TestAdOverlay::Current(), nullptr);
  EXPECT_EQ(ads.currentAd(), nullptr) << "nobody could close it: the backend would refuse every later ad";
  // The video was left before its end, so there is no reward.
  EXPECT_EQ(notices.Take(), (Notices{"Rewarded.hidden"}));
  EXPECT_TRUE(Application::isFocused());

  // The fixture's pointer still refers to the overlay of the old world, so it is replaced before
  // Show and the checks use it.
  overlay = TestAdOverlay::Install(ads);
  ASSERT_NE(overlay, nullptr);
  Show(AdFormat::Interstitial);
  EXPECT_TRUE(overlay->fullScreenVisible()) << "the new world's overlay presents the next ad";
}
