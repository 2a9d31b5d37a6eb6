/*
 * Routes shop actions on a product to the hat list or the monster list, according to the product's
 * runtime type. A selection is stored in its list first and only then shown on the display handed
 * over through Init. That display is optional: without it, choices are still stored but nothing is
 * switched on screen.
 */
#include <engine/core/Fields.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormShopContainer.h>
#include <game/shop/HatProducts.h>
#include <game/shop/ShopProduct.h>

#include <stdexcept>

namespace game {

void ShopProduct::Fields(engine::FieldVisitor& f) { f("_hatProducts", _hatProducts)("_glormProducts", _glormProducts); }

HatProduct* ShopProduct::SelectedHat() {
  HatProducts* hats = _hatProducts.get();
  return hats ? hats->selected() : nullptr;
}

void ShopProduct::Init(GlormShopContainer* glormContainer) { _glormContainer = glormContainer; }

const std::vector<IProduct*>& ShopProduct::GetProductsByTab(ShopTab tab) {
  if (tab == ShopTab::Hats && _hatProducts.get()) return _hatProducts->hats();
  if (tab == ShopTab::Glorm && _glormProducts.get()) return _glormProducts->glorm();
  // A known tab whose list is absent yields an empty list; it is static so that the returned
  // reference outlives the call.
  if (tab == ShopTab::Hats || tab == ShopTab::Glorm) {
    static const std::vector<IProduct*> none;
    return none;
  }
  throw std::logic_error("Invalid tab");
}

bool ShopProduct::IsHat(const IProduct& product) const { return dynamic_cast<const HatProduct*>(&product) != nullptr; }

void ShopProduct::Select(IProduct& product) {
  GlormShopContainer* display = _glormContainer.get();
  if (IsHat(product)) {
    _hatProducts->Select(product);
    if (display) {
      // Read back after the list has handled the selection, so the display follows the list's own
      // state; no selected hat passes null.
      HatProduct* selected = SelectedHat();
      display->SwitchHat(selected ? selected->hat() : nullptr);
    }
    return;
  }
  _glormProducts->Select(product);
  // The cast is unchecked: a product that is not a hat must be a GlormProduct.
  auto& glorm = static_cast<GlormProduct&>(product);
  // A monster of the other kind (won at random) is stored as that kind's choice; the
  // display keeps showing the one this level plays with.
  if (display && display->levelType() == glorm.levelType()) display->Switch(glorm.glorm());
}

void ShopProduct::Unlock(IProduct& product) {
  if (IsHat(product))
    _hatProducts->Unlock(product);
  else
    _glormProducts->Unlock(product);
}

void ShopProduct::LockAllHat() {
  if (HatProducts* hats = _hatProducts.get()) hats->LockAllHats();
}

}  // namespace game

using game::ShopProduct;
ENGINE_REGISTER_COMPONENT(ShopProduct)
