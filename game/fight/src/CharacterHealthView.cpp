#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterHealthView.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/math/Mathf.h>
#include <engine/tween/TransformTweens.h>

#include <string>

namespace game {
namespace {

constexpr std::string_view ShakeParam = "Shake";

}  // namespace

void CharacterHealthView::Fields(engine::FieldVisitor& f) {
  f("_characterContainer", _characterContainer)("_fillDuration", _fillDuration)("_animator", _animator);
}

void CharacterHealthView::OnEnabled() {
  if (auto* c = _characterContainer.get())
    c->CharacterInitialized.Subscribe(this, &CharacterHealthView::OnCharacterInitialized);
}

void CharacterHealthView::OnDisabled() {
  if (auto* c = _characterContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &CharacterHealthView::OnCharacterInitialized);
  ListenToCharacter(false);
}

void CharacterHealthView::OnCharacterInitialized(Character* character) {
  // A second fighter in the same container replaces the first: the old one's hits
  // must not move this bar any more.
  ListenToCharacter(false);
  _character = character;
  ListenToCharacter(true);
  _nameText = character ? character->Name() : std::string();
}

void CharacterHealthView::ListenToCharacter(bool on) {
  Character* c = _character.get();
  if (!c) return;
  if (on) {
    c->Hit.Subscribe(this, &CharacterHealthView::OnHit);
    c->Revived.Subscribe(this, &CharacterHealthView::OnRevided);
  } else {
    c->Hit.Unsubscribe(this, &CharacterHealthView::OnHit);
    c->Revived.Unsubscribe(this, &CharacterHealthView::OnRevided);
  }
}

void CharacterHealthView::OnHit(int) {
  Character* c = _character.get();
  if (!c) return;
  // Health may be negative and a zero maximum is a data slip: a fill stays in 0..1.
  float fraction = c->MaxHealth() > 0 ? static_cast<float>(c->Health()) / static_cast<float>(c->MaxHealth()) : 0.0f;
  FillTo(engine::Mathf::Clamp01(fraction));
  _healthText = std::to_string(c->Health());
  if (auto* a = _animator.get()) a->SetTrigger(ShakeParam);
}

void CharacterHealthView::OnRevided() {
  Character* c = _character.get();
  if (!c) return;
  FillTo(1.0f);
  _healthText = std::to_string(c->Health());
}

void CharacterHealthView::FillTo(float amount) {
  _fill.Kill();
  _fill = engine::TransformTweens::Bind(
      engine::Tweens::To([this] { return _fillAmount; }, [this](float v) { _fillAmount = v; }, amount, _fillDuration),
      this);
}

}  // namespace game

using game::CharacterHealthView;
ENGINE_REGISTER_COMPONENT(CharacterHealthView)
