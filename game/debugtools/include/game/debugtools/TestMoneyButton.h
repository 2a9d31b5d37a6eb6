#pragma once
// A button that puts 5000 coins into the scene's wallet and saves it.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <memory>

namespace engine {
class Button;
}

namespace game {

class Money;

class TestMoneyButton final : public engine::Component {
  ENGINE_TYPE(TestMoneyButton)

 public:
  static constexpr int Amount = 5000;

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void AddMoney();

 private:
  std::shared_ptr<Money> _money;
  engine::Ref<engine::Button> _button;
};

}  // namespace game
