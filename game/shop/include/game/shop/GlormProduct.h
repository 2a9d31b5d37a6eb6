#pragma once
// A monster product: the monster's template, which gives the product's id and kind.
#include <engine/core/Assets.h>
#include <game/levels/LevelTypes.h>
#include <game/shop/Product.h>

#include <string>

namespace game {

class GlormProduct final : public Product {
 public:
  const engine::Template* glorm() const { return _glorm.get(); }
  /// The template's monster id; empty when the template does not give one.
  const std::string& id() const;
  /// The template's kind; Ground when the template does not give one.
  LevelType levelType() const;

  void Fields(engine::FieldVisitor& f) {
    Product::Fields(f);
    f("_glorm", _glorm);
  }

 private:
  engine::AssetRef<engine::Template> _glorm;
};

}  // namespace game
