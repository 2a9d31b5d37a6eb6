#pragma once
// Shows the desktop's test ads in the window, over every game canvas: the banner as a strip
// where the mediation lays it out, and a full-screen ad as a dark panel with its title, a
// countdown and a close button. While a full-screen ad is up it takes every pointer and the
// game's focus, as the ad network's own screen does on a phone.
//
// The close button of an interstitial works once its countdown has run out. A rewarded video
// may be closed at any time: before the end that leaves it without reward (Cancel), after the
// end the reward has been paid and the close is an ordinary one. A tap on the ad itself is the
// ad's click, and a tap on the banner the banner's.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/services/AdPresenter.h>
#include <engine/ui/fwd.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class TestAdMediation;
struct BannerView;
struct FullScreenView;
class FocusHold;

class TestAdOverlay final : public Component, public AdPresenter {
  ENGINE_TYPE(TestAdOverlay)

 public:
  /// Above any canvas a game scene uses.
  static constexpr int SortingOrder = 30000;

  /// Makes the overlay in the current world, kept across scene loads, and makes it the
  /// presenter of `ads`; hands back the one already there if there is one. `ads` must
  /// outlive the overlay's world (the overlay lets go of it when it is destroyed).
  static TestAdOverlay* Install(TestAdMediation& ads);
  /// The live overlay, or null.
  static TestAdOverlay* Current();

  TestAdOverlay();
  ~TestAdOverlay() override;

  void FullScreenAdOpened(const FullScreenAd& ad) override;
  void FullScreenAdClosed(const FullScreenAd& ad) override;
  void BannerChanged(bool visible, const Rect& layout) override;

  /// What is on screen, for tests and tools.
  Canvas* canvas() const;
  bool bannerVisible() const;
  RectTransform* bannerRect() const;
  Text* bannerLabel() const;
  bool fullScreenVisible() const;
  Text* title() const;
  Text* countdown() const;
  Button* closeButton() const;
  /// The game's focus is being held by the full-screen ad.
  bool holdsFocus() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;
  void OnDestroyed() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Attach(TestAdMediation& ads);
  void Detach();
  void HideFullScreen();
  void PlaceBanner(const Rect& layout);
  void ShowCountdown(const FullScreenAd& ad);
  void OnCloseClicked();
  void OnAdClicked();
  void OnBannerClicked();

  TestAdMediation* _ads = nullptr;
  uint64_t _bannerLoadedToken = 0;
  // The mediation tells where the banner is only when it changes; after a resize the
  // overlay asks again, by the unit id it last heard loading.
  std::string _bannerUnit;
  Rect _bannerLayout;
  Vector2 _bannerScreen;
  bool _bannerShown = false;

  bool _fullScreenShown = false;
  bool _rewarded = false;
  // The whole seconds the countdown label shows; -1 after the end, so text is built once a second.
  int _shownSeconds = 0;

  std::unique_ptr<BannerView> _banner;
  std::unique_ptr<FullScreenView> _fullScreen;
  std::unique_ptr<FocusHold> _focus;
};

}  // namespace engine
