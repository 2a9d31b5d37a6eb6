#pragma once
// The level's coins on a label: a prefix from the scene, then the number. Enabling does
// not refresh it; the text laid out in the scene stays until the first change.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <string>

namespace game {

class MoneyOnLevel;

class MoneyOnLevelView final : public engine::Component {
  ENGINE_TYPE(MoneyOnLevelView)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMoneyChanged();

  engine::Ref<MoneyOnLevel> _money;
  engine::Ref<engine::Text> _text;
  std::string _stringBeforeText;
};

}  // namespace game
