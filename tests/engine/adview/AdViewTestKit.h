#pragma once
// A world with the test ads installed and the overlay over it, driven like the app drives
// them: the ad backend's update, then the world's frame. Taps go through the interface's
// pointer input at the centre of an element.
#include "testkit/WorldFixture.h"

#include <engine/adview/TestAdOverlay.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Application.h>
#include <engine/services/TestAdMediation.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIInput.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace adview {

using namespace engine;

inline TestAdsConfig QuickAds() {
  TestAdsConfig c;
  c.initDelaySeconds = 0.1;
  c.fillDelaySeconds = 0.5;
  c.interstitialSeconds = 5.0;
  c.rewardedSeconds = 15.0;
  return c;
}

/// Which ad notifications fired, in order ("Rewarded.rewardReceived", "Interstitial.hidden").
class AdNotices {
 public:
  explicit AdNotices(AdMediation& ads) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      std::string p = std::string(AdFormatName(f)) + ".";
      AdNotifications& n = ads.notifications(f);
      n.displayed.Subscribe([this, p](const AdInfo&) { _seen.push_back(p + "displayed"); });
      n.hidden.Subscribe([this, p](const AdInfo&) { _seen.push_back(p + "hidden"); });
      n.clicked.Subscribe([this, p](const AdInfo&) { _seen.push_back(p + "clicked"); });
      n.rewardReceived.Subscribe([this, p](const AdInfo&, const AdReward&) { _seen.push_back(p + "rewardReceived"); });
    }
  }
  std::vector<std::string> Take() { return std::exchange(_seen, {}); }

 private:
  std::vector<std::string> _seen;
};

class AdViewFixture : public ::testing::Test {
 protected:
  static constexpr Vector2Int Screen{720, 1280};

  void SetUp() override {
    _oldScreen = Application::screenSize();
    Application::SetScreenSize(Screen);
    Application::SetFocused(true);
    ads.SetScreen(Screen, {0, 0, 720, 1280});
    fx = std::make_unique<testkit::WorldFixture>();
    overlay = TestAdOverlay::Install(ads);
    ASSERT_NE(overlay, nullptr);
    ads.InitializeSdk();
    Run(0.1f);
    ASSERT_TRUE(ads.IsInitialized());
  }
  void TearDown() override {
    fx.reset();  // the overlay lets go of the backend before the backend goes
    Application::SetScreenSize(_oldScreen);
    Application::SetFocused(true);
  }

  /// Frames of 0.1 s: the backend first, as the app's loop does.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) {
      ads.Update(0.1);
      fx->Tick(1, 0.1f);
    }
  }
  /// Loads a full-screen ad and shows it; the overlay hears of it on the next backend update.
  void Show(AdFormat format) {
    const char* unit = format == AdFormat::Rewarded ? "rv" : "inter";
    ads.LoadAd(format, unit);
    Run(0.5f);
    ASSERT_TRUE(ads.IsAdReady(format, unit));
    ads.ShowAd(format, unit, "test");
    Run(0.1f);
    ASSERT_NE(ads.currentAd(), nullptr);
  }
  static Vector2 CentreOf(Component* element) {
    Rect r = element->gameObject()->GetComponent<RectTransform>()->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  static void Tap(Vector2 at) {
    UIInput::PointerDown(0, at);
    UIInput::PointerUp(0, at);
  }

  TestAdMediation ads{QuickAds()};  // before the world: it must outlive the overlay
  AdNotices notices{ads};
  std::unique_ptr<testkit::WorldFixture> fx;
  TestAdOverlay* overlay = nullptr;

 private:
  Vector2Int _oldScreen;
};

}  // namespace adview
