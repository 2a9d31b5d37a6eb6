#pragma once
// The look of a rewarded-video button, as the menus that offer a video drive it: the
// normal look with a click animation when a video is loaded, the no-signal look with
// the default animation when none is.
namespace game {

class IButtonWithAd {
 public:
  virtual ~IButtonWithAd() = default;
  virtual void RenderDefault() = 0;
  virtual void RenderNoSignal() = 0;
  virtual void PlayClickAnimation() = 0;
  virtual void PlayDefultAnimation() = 0;
};

}  // namespace game
