/*
 * Draws the mediation's test ads on a canvas of its own and sends taps back as close, cancel and
 * click calls. Install makes or reuses the live overlay and attaches it as presenter; from then on
 * the opened, closed and banner calls switch the views, while the late frame refreshes the
 * countdown and checks that the ad is still open. The focus hold begins and ends with the
 * full-screen ad. Detaching clears the mediation pointer, so the tap handlers test it first.
 */
#include <engine/adview/TestAdOverlay.h>

#include "FocusHold.h"
#include "OverlayViews.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/services/TestAdMediation.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UISystem.h>

#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr Color InterstitialPanel = Color::Hex(0x20243a);
constexpr Color RewardedPanel = Color::Hex(0x1d3b2a);
// Differs from CountdownOver and from every positive second count, so resetting to it forces the
// label to be written for a new ad.
constexpr int NothingShown = INT_MIN;
constexpr int CountdownOver = -1;

Ref<TestAdOverlay>& Live() {
  static Ref<TestAdOverlay> live;
  return live;
}

}  // namespace

TestAdOverlay* TestAdOverlay::Install(TestAdMediation& ads) {
  // A second call keeps the overlay and only moves it to the given mediation; Attach returns at
  // once when that is the same one.
  if (TestAdOverlay* live = Current()) {
    live->Attach(ads);
    return live;
  }
  if (!World::Current()) {
    Log::Error("TestAdOverlay::Install needs a world to show the test ads in");
    return nullptr;
  }
  GameObject* go = GameObject::Create("TestAdOverlay");
  DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::Overlay);
  canvas->SetSortingOrder(SortingOrder);
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // Between width and height, so a landscape window still gets readable labels.
  scaler->SetMatchWidthOrHeight(0.5f);
  // Added after the canvas, because OnCreated looks for one on this object and warns when it is
  // missing.
  auto* overlay = go->AddComponent<TestAdOverlay>();
  overlay->Attach(ads);
  return overlay;
}

TestAdOverlay* TestAdOverlay::Current() { return Live().get(); }

TestAdOverlay::TestAdOverlay() : _focus(std::make_unique<FocusHold>()) {}
TestAdOverlay::~TestAdOverlay() = default;

void TestAdOverlay::OnCreated() {
  if (!GetComponent<Canvas>()) Log::Warning("TestAdOverlay on " + gameObject()->path() + " has no canvas to draw in");
  if (Current() && Current() != this)
    Log::Warning("A second TestAdOverlay was made; the test ads keep showing in the first");
  else
    Live() = this;
  _banner = std::make_unique<BannerView>(BuildBannerView(transform()));
  _fullScreen = std::make_unique<FullScreenView>(BuildFullScreenView(transform()));
}

void TestAdOverlay::OnEnabled() {
  if (!_banner) return;
  _banner->button->clicked().Subscribe(this, &TestAdOverlay::OnBannerClicked);
  _fullScreen->panelButton->clicked().Subscribe(this, &TestAdOverlay::OnAdClicked);
  _fullScreen->close->clicked().Subscribe(this, &TestAdOverlay::OnCloseClicked);
}

void TestAdOverlay::OnDisabled() {
  if (!_banner) return;
  if (Button* b = _banner->button.get()) b->clicked().Unsubscribe(this, &TestAdOverlay::OnBannerClicked);
  if (Button* b = _fullScreen->panelButton.get()) b->clicked().Unsubscribe(this, &TestAdOverlay::OnAdClicked);
  if (Button* b = _fullScreen->close.get()) b->clicked().Unsubscribe(this, &TestAdOverlay::OnCloseClicked);
}

void TestAdOverlay::OnDestroyed() {
  // The views go with this object: nothing to switch off.
  _fullScreenShown = false;
  _bannerShown = false;
  // With both flags down, Detach still lets go of the mediation but leaves the view objects
  // untouched.
  Detach();
  _focus->Abandon();
  if (Live().unsafe() == this) Live().Reset();
}

void TestAdOverlay::Attach(TestAdMediation& ads) {
  if (_ads == &ads) return;
  Detach();
  // Detach hides the old ad's panel but leaves the focus hold to its caller: here it ends, in
  // OnDestroyed it is abandoned.
  _focus->End();
  _ads = &ads;
  ads.SetPresenter(this);
  // BannerChanged carries no unit id, so it is kept from the load event for ClickBanner; the token
  // is what Detach unsubscribes with.
  _bannerLoadedToken = ads.banner.loaded.Subscribe([this](const AdInfo& info) { _bannerUnit = info.adUnitId; });
  // An ad already open when the overlay arrives is drawn from now on.
  if (const FullScreenAd* ad = ads.currentAd()) FullScreenAdOpened(*ad);
}

void TestAdOverlay::Detach() {
  if (!_ads) return;
  TestAdMediation* ads = _ads;
  // Cleared before any call out, so a nested Detach or a tap handler that runs meanwhile finds no
  // mediation and returns.
  _ads = nullptr;
  ads->SetPresenter(nullptr);
  ads->banner.loaded.Unsubscribe(_bannerLoadedToken);
  _bannerLoadedToken = 0;
  // Nobody could close an ad left open: the backend would refuse every later one.
  if (ads->currentAd()) ads->Cancel();
  HideFullScreen();
  if (_bannerShown) BannerChanged(false, _bannerLayout);
  _bannerUnit.clear();
}

void TestAdOverlay::FullScreenAdOpened(const FullScreenAd& ad) {
  if (!_fullScreen) return;
  _rewarded = ad.info.format == AdFormat::Rewarded;
  _fullScreen->panel->SetColor(_rewarded ? RewardedPanel : InterstitialPanel);
  _fullScreen->title->SetText(_rewarded ? "Test rewarded video" : "Test interstitial");
  _shownSeconds = NothingShown;
  // ShowCountdown reads _rewarded and _shownSeconds, so both are set before it; the root is
  // switched on afterwards, when no text of an earlier ad is left.
  ShowCountdown(ad);
  _fullScreen->root->SetActive(true);
  _fullScreenShown = true;
  _focus->Begin();
}

void TestAdOverlay::FullScreenAdClosed(const FullScreenAd&) {
  HideFullScreen();
  _focus->End();
}

void TestAdOverlay::HideFullScreen() {
  if (!_fullScreenShown) return;
  _fullScreenShown = false;
  if (GameObject* root = _fullScreen->root.get()) root->SetActive(false);
}

void TestAdOverlay::BannerChanged(bool visible, const Rect& layout) {
  if (!_banner) return;
  _bannerShown = visible;
  if (visible) PlaceBanner(layout);
  _banner->root->SetActive(visible);
}

// A strip 320 pixels wide at x 200 on a 720-pixel screen gets anchors 200/720 to 520/720, about
// 0.28 to 0.72.
void TestAdOverlay::PlaceBanner(const Rect& layout) {
  _bannerLayout = layout;
  _bannerScreen = UISystem::Current().screenSize();
  const Vector2 s = _bannerScreen;
  // No fractions can be taken of an empty screen; the size stored above lets OnLateFrame notice
  // when a real one arrives.
  if (s.x <= 0 || s.y <= 0) return;
  // Anchored by screen fractions: the strip covers the given pixels whatever the canvas scale.
  _banner->rect->SetAnchors({layout.x / s.x, layout.y / s.y},
                            {(layout.x + layout.width) / s.x, (layout.y + layout.height) / s.y});
  _banner->rect->SetSizeDelta({0, 0});
  _banner->rect->SetAnchoredPosition({0, 0});
}

void TestAdOverlay::ShowCountdown(const FullScreenAd& ad) {
  // Frame times add up with rounding: 5 s less fifty 0.1 s frames must read 0, not 1.
  constexpr double Slack = 1e-6;
  // Rounds up: 4.2 s left reads 5 and 0.3 s reads 1, while 4.0000001 s still reads 4 thanks to the
  // slack. The label never shows 0, since an ended countdown becomes CountdownOver instead.
  const int seconds = ad.remaining > Slack ? static_cast<int>(std::ceil(ad.remaining - Slack)) : CountdownOver;
  if (seconds != _shownSeconds) {
    _shownSeconds = seconds;
    if (seconds == CountdownOver)
      _fullScreen->countdown->SetText(_rewarded ? "Reward earned" : "");
    else
      _fullScreen->countdown->SetText((_rewarded ? "Reward in " : "Close in ") + std::to_string(seconds));
  }
  // Leaving a rewarded video early is allowed; it only costs the reward.
  _fullScreen->close->SetInteractable(_rewarded || ad.closable());
}

void TestAdOverlay::OnLateFrame() {
  if (_fullScreenShown) {
    const FullScreenAd* ad = _ads ? _ads->currentAd() : nullptr;
    if (!ad) {
      // The ad ended without word to this presenter (another one was set meanwhile).
      HideFullScreen();
      _focus->End();
    } else {
      _focus->Reclaim();
      ShowCountdown(*ad);
    }
  }
  if (_bannerShown && _ads && !_bannerUnit.empty() && UISystem::Current().screenSize() != _bannerScreen)
    PlaceBanner(_ads->GetBannerLayout(_bannerUnit));
}

void TestAdOverlay::OnApplicationFocus(bool focused) { _focus->Heard(focused); }

void TestAdOverlay::OnCloseClicked() {
  const FullScreenAd* ad = _ads ? _ads->currentAd() : nullptr;
  if (!ad) return;
  // Asked first, so a rewarded ad that has become closable is closed normally and only an
  // unfinished one is cancelled. An interstitial that is not yet closable matches neither branch
  // and stays open.
  if (ad->closable())
    _ads->Close();
  else if (ad->info.format == AdFormat::Rewarded)
    _ads->Cancel();
}

void TestAdOverlay::OnAdClicked() {
  if (_ads) _ads->Click();
}

void TestAdOverlay::OnBannerClicked() {
  if (_ads && !_bannerUnit.empty()) _ads->ClickBanner(_bannerUnit);
}

Canvas* TestAdOverlay::canvas() const { return GetComponent<Canvas>(); }
// The root is tested as well as the view, so a destroyed root reads as hidden, and so does one
// under an inactive parent.
bool TestAdOverlay::bannerVisible() const { return _banner && _banner->root && _banner->root->activeInHierarchy(); }
RectTransform* TestAdOverlay::bannerRect() const { return _banner ? _banner->rect.get() : nullptr; }
Text* TestAdOverlay::bannerLabel() const { return _banner ? _banner->label.get() : nullptr; }
bool TestAdOverlay::fullScreenVisible() const {
  return _fullScreen && _fullScreen->root && _fullScreen->root->activeInHierarchy();
}
Text* TestAdOverlay::title() const { return _fullScreen ? _fullScreen->title.get() : nullptr; }
Text* TestAdOverlay::countdown() const { return _fullScreen ? _fullScreen->countdown.get() : nullptr; }
Button* TestAdOverlay::closeButton() const { return _fullScreen ? _fullScreen->close.get() : nullptr; }
bool TestAdOverlay::holdsFocus() const { return _focus->held(); }

}  // namespace engine

using engine::TestAdOverlay;
ENGINE_REGISTER_COMPONENT(TestAdOverlay)
