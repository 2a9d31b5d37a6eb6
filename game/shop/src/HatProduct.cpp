/*
 * Finds the Hat component on the root of a product's template and passes on its id, or an empty
 * string without one.
 */
#include <engine/core/GameObject.h>
#include <game/shop/Hat.h>
#include <game/shop/HatProduct.h>

namespace game {

const Hat* HatProduct::hat() const {
  const engine::Template* t = _hat.get();
  return t && t->root() ? t->root()->GetComponent<Hat>() : nullptr;
}

const std::string& HatProduct::id() const {
  static const std::string none;
  const Hat* h = hat();
  return h ? h->id() : none;
}

}  // namespace game
