#pragma once
// A hat product: the hat's template, whose Hat gives the product's id.
#include <engine/core/Assets.h>
#include <game/shop/Product.h>

#include <string>

namespace game {

class Hat;

class HatProduct final : public Product {
 public:
  const engine::Template* hatTemplate() const { return _hat.get(); }
  /// The Hat at the template's root; null when the template has none.
  const Hat* hat() const;
  /// The hat's id; empty when the template does not give one.
  const std::string& id() const;

  void Fields(engine::FieldVisitor& f) {
    Product::Fields(f);
    f("_hat", _hat);
  }

 private:
  engine::AssetRef<engine::Template> _hat;
};

}  // namespace game
