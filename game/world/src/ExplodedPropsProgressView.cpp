/*
 * Shows how many props of a PropsContainer are lost, as a fill bar and a text. OnCreated settles
 * which container to watch and shows the starting count. While the view is enabled, each
 * PropExploded event tweens the bar and rewrites the text.
 */
#include <game/world/ExplodedPropsProgressView.h>
#include <game/world/PropsContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/tween/TransformTweens.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UITweens.h>

#include <string>
#include <vector>

namespace game {

void ExplodedPropsProgressView::Fields(engine::FieldVisitor& f) {
  f("_propsContainer", _propsContainer)("_progress", _progress)("_text", _text)("_fillDuration", _fillDuration);
}

void ExplodedPropsProgressView::OnCreated() {
  // The scene is searched only when no container is assigned, and a result is taken only if it is
  // the sole one: with two, neither is picked.
  if (!_propsContainer) {
    const std::vector<PropsContainer*> sets = engine::World::Current()->FindObjectsOfType<PropsContainer>();
    if (sets.size() == 1) _propsContainer = sets.front();
    else engine::Log::Warning(gameObject()->path() + ": no single prop set in the scene; the bar stays empty");
  }
  if (engine::UIImage* image = _progress.get()) image->SetFillAmount(0);
  // The count reads from the start, not only after the first loss.
  if (PropsContainer* set = _propsContainer.get()) ShowCount(set->Count(), set->AllProps());
}

void ExplodedPropsProgressView::ShowCount(int current, int max) {
  // current is what remains, so 7 left of 10 reads "3 / 10".
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(max - current) + " / " + std::to_string(max));
}

void ExplodedPropsProgressView::OnEnabled() {
  if (PropsContainer* set = _propsContainer.get())
    set->PropExploded.Subscribe(this, &ExplodedPropsProgressView::OnPropExploded);
}

void ExplodedPropsProgressView::OnDisabled() {
  if (PropsContainer* set = _propsContainer.get())
    set->PropExploded.Unsubscribe(this, &ExplodedPropsProgressView::OnPropExploded);
}

void ExplodedPropsProgressView::OnPropExploded(int current, int max, Explodeable*) {
  // Guards the division below against an empty set.
  if (max <= 0) return;
  if (engine::UIImage* image = _progress.get()) {
    engine::TweenSystem::Ensure();
    // With 7 left of 10 the bar heads for 1 - 0.7 = 0.3. Without the casts 7 / 10 would be 0, and
    // the first loss would fill the bar.
    engine::UITweens::FillAmount(image, 1.0f - static_cast<float>(current) / static_cast<float>(max), _fillDuration);
  }
  ShowCount(current, max);
}

}  // namespace game

using game::ExplodedPropsProgressView;
ENGINE_REGISTER_COMPONENT(ExplodedPropsProgressView)
