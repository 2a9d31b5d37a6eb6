#pragma once
// The shop scene's side of the two product assets: the products of a tab, and selecting
// or unlocking one, which also dresses the monster display.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/shop/ShopTab.h>

#include <vector>

namespace game {

class GlormProducts;
class GlormShopContainer;
class HatProduct;
class HatProducts;
class IProduct;

class ShopProduct final : public engine::Component {
  ENGINE_TYPE(ShopProduct)
 public:
  /// Null without a hat asset or a selected hat.
  HatProduct* SelectedHat();
  void Init(GlormShopContainer* glormContainer);
  /// Throws std::logic_error("Invalid tab") for Close.
  const std::vector<IProduct*>& GetProductsByTab(ShopTab tab);
  /// Stores the selection and shows it on the display.
  void Select(IProduct& product);
  void Unlock(IProduct& product);
  void LockAllHat();

  GlormProducts* glormProducts() const { return _glormProducts.get(); }
  HatProducts* hatProducts() const { return _hatProducts.get(); }

  void Fields(engine::FieldVisitor& f) override;

 private:
  bool IsHat(const IProduct& product) const;

  engine::AssetRef<HatProducts> _hatProducts;
  engine::AssetRef<GlormProducts> _glormProducts;
  engine::Ref<GlormShopContainer> _glormContainer;
};

}  // namespace game
