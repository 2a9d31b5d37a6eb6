#pragma once
// The shop's way back to the level: ignored while a random purchase is on show (the shop
// cannot close then), otherwise the shop closes and the saved level loads.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class SceneLoader;
class Shop;

class ShopBackButton final : public engine::Component {
  ENGINE_TYPE(ShopBackButton)
 public:
  void Back();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<Shop> _shop;
  engine::Ref<SceneLoader> _sceneLoader;
};

}  // namespace game
