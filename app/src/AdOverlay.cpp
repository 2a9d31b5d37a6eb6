/*
 * Puts the ad service's state on the screen and passes the player's taps back to it. The banner
 * arrives through the presenter callback and is remembered here, while the full-screen ad is asked
 * for anew in each input and render hook, so no copy of it can go stale.
 */
#include "AdOverlay.h"

#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/platform/Log.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/services/TestAdMediation.h>

#include <algorithm>

namespace app {

using namespace engine;

// The world, ad service and device are held by reference and must outlive the overlay, whose
// destructor still calls the first two.
AdOverlay::AdOverlay(World& world, TestAdMediation& ads, RenderDevice& device)
    : _world(world), _ads(ads), _device(device), _quads(std::make_unique<QuadBatch>(device)) {
  _ads.SetPresenter(this);
  // After the input system's own hook, and over everything the scene and its UI draw.
  _inputHook = _world.AddHook(FramePhase::Input, [this] { HandleInput(); }, 100);
  _drawHook = _world.AddHook(FramePhase::Render, [this] { Draw(); }, 1000);
}

// The presenter pointer and both hooks lead back to this object, so all three are withdrawn before
// it goes.
AdOverlay::~AdOverlay() {
  _ads.SetPresenter(nullptr);
  _world.RemoveHook(_inputHook);
  _world.RemoveHook(_drawHook);
}

void AdOverlay::FullScreenAdOpened(const FullScreenAd& ad) {
  Log::Message(std::string("AdOverlay: showing a test ") + AdFormatName(ad.info.format) + " ad for " +
               std::to_string(ad.duration) + " s");
}

void AdOverlay::FullScreenAdClosed(const FullScreenAd&) {}

void AdOverlay::BannerChanged(bool visible, const Rect& layout) {
  _bannerVisible = visible;
  _banner = layout;
}

// The side is 9% of the shorter edge but at least 24 pixels, with a margin of 0.3 sides. At
// 720x1280 the side is 64.8 and the corner lies at (635.76, 1195.76).
Rect AdOverlay::CloseButton(float width, float height) {
  float side = std::max(24.0f, std::min(width, height) * 0.09f);
  return {width - side * 1.3f, height - side * 1.3f, side, side};
}

// A tap counts only if the touch begins on the button while the ad is closable; a finger that
// slides onto it, or was held there from before, does nothing.
void AdOverlay::HandleInput() {
  if (!_ads.currentAd()) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    _ads.Cancel();
    return;
  }
  // Computed from the current device size with the same function Draw uses, so the tap area
  // follows the drawn button when the window is resized.
  Rect close = CloseButton(static_cast<float>(_device.width()), static_cast<float>(_device.height()));
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    bool inside = t.position.x >= close.x && t.position.x <= close.x + close.width && t.position.y >= close.y &&
                  t.position.y <= close.y + close.height;
    if (t.phase == TouchPhase::Began && inside && _ads.currentAd()->closable()) _ads.Close();
  }
}

// Quads go from back to front: the banner, then the panel that covers the whole window, then the
// bar and the button.
void AdOverlay::Draw() {
  const FullScreenAd* ad = _ads.currentAd();
  if (!ad && !_bannerVisible) return;
  const float w = static_cast<float>(_device.width()), h = static_cast<float>(_device.height());
  const Rect full{0, 0, 1, 1};
  _quads->BeginScreen();
  if (_bannerVisible) _quads->Draw(nullptr, _banner, full, Color::Hex(0x3a3a48));
  if (ad) {
    bool rewarded = ad->info.format == AdFormat::Rewarded;
    _quads->Draw(nullptr, {0, 0, w, h}, full, rewarded ? Color::Hex(0x1d3b2a) : Color::Hex(0x20243a));
    // The countdown: a bar along the top that empties as the ad runs.
    float left = ad->duration > 0 ? static_cast<float>(std::clamp(ad->remaining / ad->duration, 0.0, 1.0)) : 0.0f;
    // With 12 of 30 seconds remaining, left is 0.4 and the bar is 288 pixels wide on a 720-pixel
    // screen. A duration of zero gives an empty bar instead of a division by zero.
    _quads->Draw(nullptr, {0, h - 8, w * left, 8}, full, Color::Hex(0xf2c14e));
    Rect close = CloseButton(w, h);
    _quads->Draw(nullptr, close, full, ad->closable() ? Color::white() : Color::Hex(0x55596b));
  }
  _quads->End();
}

}  // namespace app
