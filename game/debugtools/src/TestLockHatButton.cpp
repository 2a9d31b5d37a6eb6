/*
 * Looks up the button and the shop on the first frame, then keeps LockHats subscribed to the click
 * while enabled.
 */
#include <game/debugtools/TestLockHatButton.h>

#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/ui/Button.h>

namespace game {

void TestLockHatButton::OnFirstFrame() {
  _button = GetComponent<engine::Button>();
  _shop = engine::FindObjectOfType<IHatsLock>();
  if (!_button || !_shop) engine::Log::Warning("TestLockHatButton: needs a Button on its object and a Shop in the scene");
  // An OnEnabled that ran before the lookup found `_button` empty and subscribed nothing, so the
  // subscription is made up for here.
  OnEnabled();
}

void TestLockHatButton::OnEnabled() {
  if (engine::Button* button = _button.get()) button->clicked().Subscribe(this, &TestLockHatButton::LockHats);
}

void TestLockHatButton::OnDisabled() {
  if (engine::Button* button = _button.get()) button->clicked().Unsubscribe(this, &TestLockHatButton::LockHats);
}

void TestLockHatButton::LockHats() {
  // Without a shop a click does nothing.
  if (IHatsLock* shop = _shop.get()) shop->LockAllHats();
}

}  // namespace game

using game::TestLockHatButton;
ENGINE_REGISTER_COMPONENT(TestLockHatButton)
