/*
 * Runs a small panel with a picture and a button. Enable turns the object on and looks up its
 * animator, Render sets the picture from a resource path or clears it for an empty one, and a
 * click starts the closing animation, hides the button and raises GetButtonPressed.
 */
#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UIImage.h>
#include <game/shop/AddedElement.h>

namespace game {

void AddedElement::Fields(engine::FieldVisitor& f) { f("_hatImage", _hatImage)("_getButton", _getButton); }

void AddedElement::Render(const std::string& icon) {
  if (engine::UIImage* image = _hatImage.get())
    image->SetSprite(icon.empty() ? nullptr : engine::Resources::LoadAt<engine::Sprite>(icon));
}

void AddedElement::Enable() {
  gameObject()->SetActive(true);
  if (!_selfAnimator) _selfAnimator = GetComponent<engine::Animator>();
}

void AddedElement::Disable() { gameObject()->SetActive(false); }

void AddedElement::OnGetButtonClick() {
  // The animator is looked up in Enable, so without that call a click plays nothing but still
  // hides the button and raises the event.
  if (engine::Animator* animator = _selfAnimator.get()) animator->Play(Closing);
  if (engine::GameObject* get = _getButton.get()) get->SetActive(false);
  GetButtonPressed.Raise();
}

void AddedElement::ShowGetButton() {
  if (engine::GameObject* get = _getButton.get(); get && !get->activeSelf()) get->SetActive(true);
}

}  // namespace game

using game::AddedElement;
ENGINE_REGISTER_COMPONENT(AddedElement)
ENGINE_REGISTER_METHOD(AddedElement, OnGetButtonClick)
ENGINE_REGISTER_METHOD(AddedElement, ShowGetButton)
ENGINE_REGISTER_METHOD(AddedElement, Disable)
