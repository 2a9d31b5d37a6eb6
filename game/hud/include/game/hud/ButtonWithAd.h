#pragma once
// The look of a rewarded-video button: the video icon and its caption while a video is
// ready, a no-signal icon and caption while none is; a click animation and a rest one.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>
#include <game/monetisation/IButtonWithAd.h>
#include <engine/ui/fwd.h>

namespace engine {
class Animator;
}

namespace game {

class ButtonWithAd final : public engine::Component, public IAdButtonLook, public IButtonWithAd {
  ENGINE_TYPE(ButtonWithAd)

 public:
  static constexpr const char* Click = "Click";
  static constexpr const char* Defult = "Defult";

  void EnableInteractable();
  void DisableInteractable();
  void PlayClickAnimation() override;
  void PlayDefultAnimation() override;
  /// Video icon and default caption exactly when `hasSignal`, the no-signal pair otherwise.
  void Render(bool hasSignal);
  void RenderDefault() override { Render(true); }
  void RenderNoSignal() override { Render(false); }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::Text> _defaultText;
  engine::Ref<engine::Text> _textNoSignal;
  engine::Ref<engine::UIImage> _iconAd;
  engine::Ref<engine::UIImage> _iconNoSignal;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Button> _button;
};

}  // namespace game
