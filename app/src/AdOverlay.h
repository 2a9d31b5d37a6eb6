#pragma once
// Draws the test ads in the window: a full-screen panel with a countdown bar and a close
// button that lights up once the ad may be closed, and the banner's strip. A tap on the lit
// close button closes the ad; Escape leaves it early (a rewarded video then pays nothing).
#include <engine/render/fwd.h>
#include <engine/services/AdPresenter.h>

#include <memory>

namespace engine {
class TestAdMediation;
class World;
}  // namespace engine

namespace app {

class AdOverlay final : public engine::AdPresenter {
 public:
  AdOverlay(engine::World& world, engine::TestAdMediation& ads, engine::RenderDevice& device);
  ~AdOverlay() override;

  void FullScreenAdOpened(const engine::FullScreenAd& ad) override;
  void FullScreenAdClosed(const engine::FullScreenAd& ad) override;
  void BannerChanged(bool visible, const engine::Rect& layout) override;

  /// The close button's rectangle in pixels (bottom-left origin) for a screen of this size.
  static engine::Rect CloseButton(float width, float height);

 private:
  void HandleInput();
  void Draw();

  engine::World& _world;
  engine::TestAdMediation& _ads;
  engine::RenderDevice& _device;
  std::unique_ptr<engine::QuadBatch> _quads;
  bool _bannerVisible = false;
  engine::Rect _banner;
  int _inputHook = -1, _drawHook = -1;
};

}  // namespace app
