/*
 * Fades a background image in on request, up to the opacity it was authored with.
 */
#include <game/hud/UIBackground.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UITweens.h>

namespace game {

void UIBackground::Fields(engine::FieldVisitor& f) { f("_background", _background); }

void UIBackground::OnCreated() {
  engine::UIImage* image = _background.get();
  if (!image) return;
  // Must be read before the alpha is zeroed, since Show uses it as the fade target.
  _baseBackgroundAlpha = image->alpha();
  image->SetAlpha(0);
  image->gameObject()->SetActive(false);
}

void UIBackground::Show() {
  engine::UIImage* image = _background.get();
  if (!image) return;
  image->gameObject()->SetActive(true);
  // Ends a fade still running from an earlier Show, so two never drive the same alpha.
  engine::Tweens::Kill(image);
  engine::UITweens::Fade(image, _baseBackgroundAlpha, FadeDuration);
}

}  // namespace game

using game::UIBackground;
ENGINE_REGISTER_COMPONENT(UIBackground)
ENGINE_REGISTER_METHOD(UIBackground, Show)
