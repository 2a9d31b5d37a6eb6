/*
 * Takes the scene's shared wallet on the first frame and listens to the button while enabled; each
 * click adds the coins and stores the balance.
 */
#include <game/debugtools/TestMoneyButton.h>

#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/ui/Button.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>

namespace game {

void TestMoneyButton::OnFirstFrame() {
  _button = GetComponent<engine::Button>();
  // Initialize hands out the same instance the scene's views hold, so they see the added coins at
  // once.
  if (MoneyInitializer* wallet = engine::FindObjectOfType<MoneyInitializer>()) _money = wallet->Initialize();
  if (!_button || !_money)
    engine::Log::Warning("TestMoneyButton: needs a Button on its object and a MoneyInitializer in the scene");
  // Subscribes now that `_button` is known; an earlier OnEnabled had no button to subscribe to.
  OnEnabled();
}

// Also after a disable: the button works again once the object is back.
void TestMoneyButton::OnEnabled() {
  if (engine::Button* button = _button.get()) button->clicked().Subscribe(this, &TestMoneyButton::AddMoney);
}

void TestMoneyButton::OnDisabled() {
  if (engine::Button* button = _button.get()) button->clicked().Unsubscribe(this, &TestMoneyButton::AddMoney);
}

void TestMoneyButton::AddMoney() {
  if (!_money) return;
  _money->Add(Amount);
  JsonSaveLoad store;
  // Add changes only the balance in memory, so saving has to follow it.
  _money->Save(store);
}

}  // namespace game

using game::TestMoneyButton;
ENGINE_REGISTER_COMPONENT(TestMoneyButton)
