#include <game/hud/IncreaseProgressView.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/tween/TransformTweens.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/UITweens.h>
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Reincarnator.h>

#include <string>

namespace game {
namespace {

void Show(const engine::Ref<engine::Text>& label, bool on) {
  if (engine::Text* t = label.get()) t->gameObject()->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->SetText(std::to_string(value));
}

}  // namespace

void IncreaseProgressView::Fields(engine::FieldVisitor& f) {
  f("_glormContainer", _glormContainer)("_fillDuration", _fillDuration)("_panel", _panel)("_progress", _progress)(
      "_leftText", _leftText)("_rightText", _rightText)("_centerText", _centerText);
}

void IncreaseProgressView::OnCreated() {
  if (engine::GameObject* panel = _panel.get()) {
    // The layout places an interface panel only in its first pass; ask for it now, or the
    // shake would bring the bar back to the corner it was created in.
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->ForceUpdate();
    const engine::Vector3 p = panel->transform()->localPosition();
    _basePosition = {p.x, p.y};
  }
}

// Hidden here rather than when created: by now the label has been created with the rest
// of the scene, so showing it at the last stage, mid-run, only switches it on.
void IncreaseProgressView::OnFirstFrame() {
  Show(_centerText, false);
  if (engine::UIImage* image = _progress.get()) image->SetFillAmount(0);
}

void IncreaseProgressView::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &IncreaseProgressView::OnGlormInitialized);
  // A bar hidden with its menu and shown again goes on following the monster it knew.
  if (Reincarnator* r = _reincarnator.get()) r->ProgressChanged.Subscribe(this, &IncreaseProgressView::OnProgressChanged);
}

void IncreaseProgressView::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &IncreaseProgressView::OnGlormInitialized);
  if (Reincarnator* r = _reincarnator.get()) r->ProgressChanged.Unsubscribe(this, &IncreaseProgressView::OnProgressChanged);
}

void IncreaseProgressView::OnGlormInitialized(Character* character) {
  Reincarnator* reincarnator = character ? character->GetComponent<Reincarnator>() : nullptr;
  if (!reincarnator) return;
  // A monster spawned again (a new shape bought mid-scene) replaces the old one's signal.
  if (Reincarnator* old = _reincarnator.get()) old->ProgressChanged.Unsubscribe(this, &IncreaseProgressView::OnProgressChanged);
  _reincarnator = reincarnator;
  reincarnator->ProgressChanged.Subscribe(this, &IncreaseProgressView::OnProgressChanged);
}

void IncreaseProgressView::OnProgressChanged(float progress) {
  Reincarnator* r = _reincarnator.get();
  if (!r) return;
  const int stage = r->CurrentStage();
  Shake(SmallShake);
  if (engine::UIImage* image = _progress.get()) {
    _fill.Kill();
    _fill = engine::UITweens::FillAmount(image, stage == r->MaxStage() ? 1.0f : progress, _fillDuration);
  }
  if (stage != _lastCurrentStage) ChangeStageView(stage, r->MaxStage());
}

void IncreaseProgressView::ChangeStageView(int stage, int maxStage) {
  Shake(StageShake);
  Write(_leftText, stage);
  Write(_rightText, stage + 1);
  _lastCurrentStage = stage;
  const bool last = stage == maxStage;
  Show(_leftText, !last);
  Show(_rightText, !last);
  Show(_centerText, last);
}

void IncreaseProgressView::Shake(float strength) {
  engine::GameObject* panel = _panel.get();
  if (!panel) return;
  engine::Transform* t = panel->transform();
  // A shake started over a running one would take the jolted spot as its rest.
  _shake.Kill();
  t->SetLocalPosition({_basePosition.x, _basePosition.y, 0});
  engine::Ref<engine::Transform> target(t);
  const engine::Vector2 base = _basePosition;
  _shake = engine::TransformTweens::ShakePosition(t, ShakeDuration, engine::Vector3{strength, strength, strength}, 10, 90, true)
               .SetSnapping(false)
               .OnComplete([target, base] {
                 if (engine::Transform* tr = target.get()) tr->SetLocalPosition({base.x, base.y, 0});
               });
}

}  // namespace game

using game::IncreaseProgressView;
ENGINE_REGISTER_COMPONENT(IncreaseProgressView)
