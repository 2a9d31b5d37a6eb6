/*
 * Passes tab requests from the interface to the shop and opens the glorm tab on creation. Debug
 * builds also get a key that adds money to the save.
 */
#include <engine/core/Fields.h>
#include <engine/input/Input.h>
#include <game/economy/Money.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopCanvas.h>

namespace game {

void ShopCanvas::Fields(engine::FieldVisitor& f) { f("_shop", _shop); }

void ShopCanvas::OnCreated() { OpenTabWithGlorm(); }

void ShopCanvas::OpenTabWithGlorm() {
  Shop* shop = _shop.get();
  // Asked before Open, so a refused request leaves the animation flags alone.
  if (!shop || !shop->CanOpenGlormTab()) return;
  Open();
  shop->OpenTabWithGlorm();
}

void ShopCanvas::OpenTabWithHat() {
  Shop* shop = _shop.get();
  if (!shop || !shop->CanOpenHatTab()) return;
  Open();
  shop->OpenTabWithHat();
}

// Has to run before the shop's own tab methods, which return early while the other kind's
// animation flag is set.
void ShopCanvas::Open() {
  if (Shop* shop = _shop.get()) {
    shop->TurnOffShowAnimationRandomHat();
    shop->TurnOffShowAnimationRandomMonster();
  }
}

void ShopCanvas::OnFrame() {
#ifndef NDEBUG
  // A tester's shortcut straight into the store; the balance on screen catches up on the
  // next scene.
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
    JsonSaveLoad store;
    // A separate wallet is loaded from the store, so the running one does not see the added money.
    Money money;
    money.Load(store);
    money.Add(DebugMoney);
    money.Save(store);
  }
#endif
}

}  // namespace game

using game::ShopCanvas;
ENGINE_REGISTER_COMPONENT(ShopCanvas)
ENGINE_REGISTER_METHOD(ShopCanvas, OpenTabWithGlorm)
ENGINE_REGISTER_METHOD(ShopCanvas, OpenTabWithHat)
