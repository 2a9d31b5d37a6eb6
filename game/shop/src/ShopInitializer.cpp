/*
 * Wires the shop together when the scene object is created. The level comes first because its data
 * sets the level type and feeds the display; then the products are initialized, and the shop
 * receives them last, ready to use.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <game/levels/Level.h>
#include <game/levels/LevelData.h>
#include <game/levels/LevelInitializer.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormShopContainer.h>
#include <game/shop/HatProducts.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopInitializer.h>
#include <game/shop/ShopProduct.h>

namespace game {

void ShopInitializer::Fields(engine::FieldVisitor& f) {
  f("_shop", _shop)("_levelInitializer", _levelInitializer)("_shopProduct", _shopProduct)("_glormContainer", _glormContainer);
}

void ShopInitializer::OnCreated() {
  LevelInitializer* levels = _levelInitializer.get();
  Shop* shop = _shop.get();
  ShopProduct* products = _shopProduct.get();
  if (!levels || !shop || !products) {
    engine::Log::Warning(gameObject()->path() + ": ShopInitializer needs its shop, level initializer and products");
    // The shop then never gets its products from here, and its methods check for that.
    return;
  }
  const LevelData& data = levels->Initialize()->data();
  _levelType = data.levelType();
  GlormShopContainer* display = _glormContainer.get();
  if (display) {
    display->Init(data);
  } else {
    // Without a display the products are still the truth the shop works on.
    if (GlormProducts* glorms = products->glormProducts()) glorms->Initialize();
    if (HatProducts* hats = products->hatProducts()) hats->Initialize();
  }
  // The display may be null here.
  products->Init(display);
  // The level type decides which glorms ProductsRenderer lets the player select.
  shop->Init(products, _levelType);
}

}  // namespace game

using game::ShopInitializer;
ENGINE_REGISTER_COMPONENT(ShopInitializer)
