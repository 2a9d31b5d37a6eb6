/*
 * Shows an amount of money in a label as a plus sign followed by the number, so 250 reads "+250".
 */
#include <game/hud/AddedMoney.h>

#include <engine/core/Fields.h>
#include <engine/ui/Text.h>

#include <string>

namespace game {

void AddedMoney::Fields(engine::FieldVisitor& f) {
  f("_multiplyMoneyOnLevelText", _multiplyMoneyOnLevelText)("_multiplierText", _multiplierText)("_moneyOnLevelText",
                                                                                                _moneyOnLevelText);
}

// Replaces the whole text on each call, so the caller passes the full sum and not the increase.
void AddedMoney::Render(int allMoney) {
  if (engine::Text* t = _multiplyMoneyOnLevelText.get()) t->SetText("+" + std::to_string(allMoney));
}

}  // namespace game

using game::AddedMoney;
ENGINE_REGISTER_COMPONENT(AddedMoney)
