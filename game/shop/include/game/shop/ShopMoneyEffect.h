#pragma once
// Shakes the shop's balance when a purchase finds too little money.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class Shop;

class ShopMoneyEffect final : public engine::Component {
  ENGINE_TYPE(ShopMoneyEffect)
 public:
  static constexpr const char* Shake = "Shake";

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnNotEnoughMoney();

  engine::Ref<Shop> _shop;
  engine::Ref<engine::Animator> _selfAnimator;
};

}  // namespace game
