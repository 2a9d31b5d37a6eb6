/*
 * Forwards one alpha value to the UIGraphic found on the same object; without such a graphic a
 * read gives 0 and a write is dropped.
 */
#include <engine/core/GameObject.h>
#include <engine/ui/UIGraphic.h>
#include <game/menus/AnimatedAlpha.h>

namespace game {

void AnimatedAlpha::OnCreated() { _graphic = GetComponent<engine::UIGraphic>(); }

float AnimatedAlpha::alpha() const {
  const engine::UIGraphic* graphic = _graphic.get();
  return graphic ? graphic->alpha() : 0.0f;
}

void AnimatedAlpha::SetAlpha(float alpha) {
  if (engine::UIGraphic* graphic = _graphic.get()) graphic->SetAlpha(alpha);
}

}  // namespace game

using game::AnimatedAlpha;
ENGINE_REGISTER_COMPONENT(AnimatedAlpha)
