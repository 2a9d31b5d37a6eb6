#pragma once
// A button that locks every hat again, through the scene's shop.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>

namespace engine {
class Button;
}

namespace game {

class TestLockHatButton final : public engine::Component {
  ENGINE_TYPE(TestLockHatButton)

 public:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void LockHats();

 private:
  engine::Ref<IHatsLock> _shop;
  engine::Ref<engine::Button> _button;
};

}  // namespace game
