/*
 * Shows the price of a random purchase and controls its button. Enable and Disable switch the
 * whole object, while the two interactable methods leave it visible and only change whether it
 * responds.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/shop/RandomButton.h>

#include <string>

namespace game {

void RandomButton::Fields(engine::FieldVisitor& f) { f("_priceText", _priceText); }

void RandomButton::OnCreated() { _button = GetComponent<engine::Button>(); }

void RandomButton::Render(int price) {
  if (engine::Text* text = _priceText.get()) text->SetText(std::to_string(price));
}

void RandomButton::Enable() { gameObject()->SetActive(true); }
void RandomButton::Disable() { gameObject()->SetActive(false); }

void RandomButton::TurnOnInteractable() {
  // Looked up again here so that the call also works before OnCreated has cached the button.
  if (!_button) _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.get()) button->SetInteractable(true);
}

void RandomButton::TurnOffInteractable() {
  if (!_button) _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.get()) button->SetInteractable(false);
}

}  // namespace game

using game::RandomButton;
ENGINE_REGISTER_COMPONENT(RandomButton)
