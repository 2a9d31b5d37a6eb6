#pragma once
// Base of the two product assets (monsters, hats). Assets are loaded once and
// shared, so the products' run-time flags last as long as the asset stays loaded.
#include <engine/core/Assets.h>
#include <game/shop/IProduct.h>

#include <vector>

namespace game {

class Products : public engine::DataAsset {
 protected:
  /// Selects the entry that is `product` itself and unselects every other one.
  template <class T>
  static void Select(const IProduct& product, std::vector<T>& products) {
    for (T& p : products) {
      if (static_cast<const IProduct*>(&p) == &product)
        p.Select();
      else
        p.Unselect();
    }
  }
};

}  // namespace game
