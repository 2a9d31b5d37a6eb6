/*
 * Pairs a price label with a button in one component, with enabling and interactability switched
 * through separate calls.
 */
#pragma once
// A random-purchase button with its price.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class RandomButton final : public engine::Component {
  ENGINE_TYPE(RandomButton)
 public:
  // The caller supplies the amount, since no price is kept here.
  void Render(int price);
  void Enable();
  void Disable();
  void TurnOnInteractable();
  void TurnOffInteractable();
  engine::Button* button() const { return _button.get(); }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Button> _button;
};

}  // namespace game
