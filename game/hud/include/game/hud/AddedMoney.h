#pragma once
// The win menu's "+N" money label.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class AddedMoney final : public engine::Component {
  ENGINE_TYPE(AddedMoney)

 public:
  /// "+" and the amount in decimal.
  void Render(int allMoney);

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<engine::Text> _multiplyMoneyOnLevelText;
  // Labels of the same panel, laid out in the scene and left as they are.
  engine::Ref<engine::Text> _multiplierText;
  engine::Ref<engine::Text> _moneyOnLevelText;
};

}  // namespace game
