/*
 * Switches a button between two looks, one for when there is a signal and one for when there is
 * none, and passes clicks and resting on to its animator as triggers. The button and animator are
 * looked up on the same object at creation, while the labels and icons are bound in the scene. The
 * look and the interactable state are set separately: Render does not enable or disable the
 * button.
 */
#include <game/hud/ButtonWithAd.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

namespace game {
namespace {

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject()->SetActive(on);
}

}  // namespace

void ButtonWithAd::Fields(engine::FieldVisitor& f) {
  f("_defaultText", _defaultText)("_textNoSignal", _textNoSignal)("_iconAd", _iconAd)("_iconNoSignal", _iconNoSignal);
}

void ButtonWithAd::OnCreated() {
  _animator = GetComponent<engine::Animator>();
  _button = GetComponent<engine::Button>();
}

void ButtonWithAd::EnableInteractable() {
  if (engine::Button* b = _button.get()) b->SetInteractable(true);
}

void ButtonWithAd::DisableInteractable() {
  if (engine::Button* b = _button.get()) b->SetInteractable(false);
}

void ButtonWithAd::PlayClickAnimation() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(Click);
}

void ButtonWithAd::PlayDefultAnimation() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger(Defult);
}

// Both pairs are set on every call, so exactly one look is left on whatever was shown before.
void ButtonWithAd::Render(bool hasSignal) {
  Show(_iconAd, hasSignal);
  Show(_defaultText, hasSignal);
  Show(_iconNoSignal, !hasSignal);
  Show(_textNoSignal, !hasSignal);
}

}  // namespace game

using game::ButtonWithAd;
ENGINE_REGISTER_COMPONENT(ButtonWithAd)
