#pragma once
// Whoever draws the test ads (the window layer) implements this; the test-ads backend only
// says what is on screen. While a full-screen ad is open the presenter reads its countdown
// from TestAdMediation::currentAd() each frame and turns the player's taps into Close,
// Cancel or Click.
#include <engine/platform/Application.h>
#include <engine/services/AdTypes.h>

namespace engine {

struct FullScreenAd {
  AdInfo info;
  /// Seconds the ad lasts, and seconds still to go before it may be closed.
  double duration = 0;
  double remaining = 0;
  bool rewardGranted = false;
  bool closable() const { return remaining <= 0; }
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void FullScreenAdOpened(const FullScreenAd& ad) = 0;
  virtual void FullScreenAdClosed(const FullScreenAd& ad) = 0;
  /// `layout` in pixels, origin at the lower-left corner (as GetBannerLayout).
  virtual void BannerChanged(bool visible, const Rect& layout) = 0;
};

}  // namespace engine
