/*
 * Closes the shop, then loads the current level. A shop that cannot close yet stops both steps, as
 * Close would throw, but a missing shop does not prevent the load.
 */
#include <engine/core/Fields.h>
#include <game/levels/SceneLoader.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopBackButton.h>

namespace game {

void ShopBackButton::Fields(engine::FieldVisitor& f) { f("_shop", _shop)("_sceneLoader", _sceneLoader); }

void ShopBackButton::Back() {
  Shop* shop = _shop.get();
  if (shop) {
    if (!shop->CanClose()) return;
    shop->Close();
  }
  if (SceneLoader* loader = _sceneLoader.get()) loader->LoadCurrentLevel();
}

}  // namespace game

using game::ShopBackButton;
ENGINE_REGISTER_COMPONENT(ShopBackButton)
ENGINE_REGISTER_METHOD(ShopBackButton, Back)
