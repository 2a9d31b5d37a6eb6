#pragma once
// The shop screen's canvas: opens the monster tab when the scene starts and serves the
// two tab buttons. Reopening a tab ends the display of a finished random purchase.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Shop;

class ShopCanvas final : public engine::Component {
  ENGINE_TYPE(ShopCanvas)
 public:
  static constexpr int DebugMoney = 450;

  void OpenTabWithGlorm();
  void OpenTabWithHat();
  void Open();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Ref<Shop> _shop;
};

}  // namespace game
