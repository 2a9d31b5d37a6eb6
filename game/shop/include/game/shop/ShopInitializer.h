#pragma once
// Wires the shop when its scene starts, before the shop canvas opens its first tab: the
// display shows the selected monster of the current level's kind, and the shop learns
// which kind can be selected.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/LevelTypes.h>

namespace game {

class GlormShopContainer;
class LevelInitializer;
class Shop;
class ShopProduct;

class ShopInitializer final : public engine::Component {
  ENGINE_TYPE(ShopInitializer)
 public:
  LevelType levelType() const { return _levelType; }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<Shop> _shop;
  engine::Ref<LevelInitializer> _levelInitializer;
  engine::Ref<ShopProduct> _shopProduct;
  engine::Ref<GlormShopContainer> _glormContainer;
  LevelType _levelType = LevelType::Ground;
};

}  // namespace game
