/*
 * Shows the name, the health number and a health bar for whichever fighter the container announces
 * last. A new fighter sets the bar at once, while hits and revives move it through a tween.
 * _fillAmount is the shared state: SetFill records it, and FillTo starts the next tween from it.
 * The view subscribes to the container while enabled and to the fighter once it is announced.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterHealthView.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/math/Mathf.h>
#include <engine/tween/TransformTweens.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/ui/WorldAnchor.h>

#include <string>

namespace game {
namespace {

constexpr std::string_view ShakeParam = "Shake";

// Health may be negative and a zero maximum is a data slip: a fill stays in 0..1.
float HealthFraction(const Character& c) {
  // The casts come before the division, as integers would give 0 for any health below the maximum.
  // Health 30 of 120 gives 0.25, and -10 of 120 is clamped to 0.
  return c.MaxHealth() > 0 ? engine::Mathf::Clamp01(static_cast<float>(c.Health()) / static_cast<float>(c.MaxHealth()))
                           : 0.0f;
}

}  // namespace

void CharacterHealthView::Fields(engine::FieldVisitor& f) {
  f("_characterContainer", _characterContainer)("_fillDuration", _fillDuration)("_name", _name)("_health", _health)(
      "_healthProgress", _healthProgress)("_animator", _animator);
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
  if (auto* label = _name.get()) label->SetText(_nameText);
  if (character) {
    // A bar set up mid-fight (a second fighter, a late view) starts from where it stands.
    _fill.Kill();
    SetFill(HealthFraction(*character));
    SetHealthText(std::to_string(character->Health()));
  }
  // A null character clears the anchor's target along with the name, while the bar and the number
  // keep their last values.
  if (auto* anchor = GetComponent<engine::WorldAnchor>()) anchor->SetTarget(character ? character->transform() : nullptr);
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
  // The damage argument is not needed: the health has already been lowered when Hit is raised.
  FillTo(HealthFraction(*c));
  SetHealthText(std::to_string(c->Health()));
  if (auto* a = _animator.get()) a->SetTrigger(ShakeParam);
}

void CharacterHealthView::OnRevided() {
  Character* c = _character.get();
  if (!c) return;
  // Character::Revive restores the full health before raising its event, so the bar goes to the
  // top and the number below reads the maximum.
  FillTo(1.0f);
  SetHealthText(std::to_string(c->Health()));
}

void CharacterHealthView::SetHealthText(std::string text) {
  _healthText = std::move(text);
  if (auto* label = _health.get()) label->SetText(_healthText);
}

void CharacterHealthView::SetFill(float amount) {
  // Recorded even without an image, because FillTo's tween reads it as its starting point.
  _fillAmount = amount;
  if (auto* image = _healthProgress.get()) image->SetFillAmount(amount);
}

void CharacterHealthView::FillTo(float amount) {
  // A hit during a running tween takes over from the amount now shown. If the bar is at 0.7 on its
  // way to 0.6 and a hit leaves 0.4, it moves from 0.7 to 0.4 without a jump.
  _fill.Kill();
  _fill = engine::TransformTweens::Bind(
      engine::Tweens::To([this] { return _fillAmount; }, [this](float v) { SetFill(v); }, amount, _fillDuration),
      this);
}

}  // namespace game

using game::CharacterHealthView;
ENGINE_REGISTER_COMPONENT(CharacterHealthView)
